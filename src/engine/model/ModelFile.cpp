/*
 * Turns a model's JSON into a ModelFile and answers questions about its slots and joints. Read
 * opens the file and hands it to a Reader, whose Top goes through the top-level keys and recurses
 * into parts; a `use` key starts a second Reader on another file and merges the result. Names of
 * slots and colours are only stored on the way and are checked once the whole tree is in. Problems
 * are collected rather than stopping the reading, and a single one makes Read return nothing.
 */
#include "engine/model/ModelFile.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/content/ContentFiles.h"

namespace engine {

namespace {

using content::Json;

// The chain counts the outermost model too, so at most eight files can be open one inside the
// other.
constexpr int kMaxUseDepth = 8;
constexpr int kMaxPartDepth = 32;  // parts within parts; deeper is a broken file, not a model

// Reads one file. `problems` is a reference, so the FileProblems it is given must outlive the
// Reader.
struct Reader {
    content::FileProblems& problems;
    std::vector<std::string> using_;  // the chain of files being read, to refuse a loop
    int depth = 0;                    // of the part being read

    void Problem(const std::string& field, std::string_view message) { problems.Add({}, field, message); }

    // "#rrggbb" or [r, g, b(, a)] into `out`; false after a problem.
    bool ReadColor(const Json& j, const std::string& field, Color& out) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            unsigned r = 0, g = 0, b = 0;
            // The length test comes first because sscanf alone would accept shorter or longer
            // text. "#c8a060" gives 200, 160 and 96, each divided by 255.
            if (s.size() == 7 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3) {
                out = Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
                return true;
            }
        } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            // Starts at all ones so that three numbers leave alpha at 1. `out` is written only
            // when every entry is a number.
            Color c(1.0f);
            bool ok = true;
            for (size_t i = 0; i < j.size(); ++i) {
                if (!j[i].is_number())
                    ok = false;
                else
                    c[static_cast<int>(i)] = j[i].get<float>();
            }
            if (ok) {
                out = c;
                return true;
            }
        }
        Problem(field, fmt::format("expected a colour ([r, g, b], [r, g, b, a] or \"#rrggbb\"), got {}",
                                   content::Describe(j)));
        return false;
    }

    template <typename T>
    void Value(const Json& j, const std::string& field, T& out) {
        // An empty message means the value was read; otherwise the problem is noted and reading
        // goes on, so one run reports several faults.
        if (std::string message = content::Read(j, out); !message.empty()) Problem(field, message);
    }

    void Points(const Json& j, const std::string& field, std::vector<Vector2>& out) {
        if (!j.is_array()) {
            Problem(field, fmt::format("expected a list of [x, y] points, got {}", content::Describe(j)));
            return;
        }
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) Value(j[i], fmt::format("{}[{}]", field, i), out[i]);
    }

    void PartList(const Json& j, const std::string& field, std::vector<ModelPart>& list, ModelFile& model) {
        if (!j.is_array()) {
            Problem(field, fmt::format("expected a list of parts, got {}", content::Describe(j)));
            return;
        }
        // Appends instead of replacing, because a `use` in the same part may already have put
        // children here. With two there and three to read, the new ones take indexes 2 to 4. The
        // list is resized once, before the recursion, so the reference given to each Part call
        // stays valid.
        const size_t first = list.size();
        list.resize(first + j.size());
        for (size_t i = 0; i < j.size(); ++i)
            Part(j[i], fmt::format("{}[{}]", field, i), list[first + i], model);
    }

    void Part(const Json& j, const std::string& field, ModelPart& part, ModelFile& model) {
        if (!j.is_object()) {
            Problem(field, fmt::format("expected a part (an object), got {}", content::Describe(j)));
            return;
        }
        // Bounds the recursion: 32 nested levels pass and the next is refused. The count is per
        // file, since the Reader made for a used model starts again at 0.
        if (depth >= kMaxPartDepth) {
            Problem(field, fmt::format("parts nest deeper than {} levels", kMaxPartDepth));
            return;
        }
        ++depth;
        ReadPartFields(j, field, part, model);
        --depth;
    }

    void ReadPartFields(const Json& j, const std::string& field, ModelPart& part, ModelFile& model) {
        for (const auto& [key, value] : j.items()) {
            const std::string at = field + "." + key;
            if (key == "shape") {
                std::string name;
                Value(value, at, name);
                // A value that is not a string has already been reported by Value, so only a
                // string that names no shape adds a problem here.
                if (auto shape = EnumFromName<ModelShape>(name))
                    part.shape = *shape;
                else if (value.is_string())
                    Problem(at, fmt::format("unknown shape \"{}\"", name));
            } else if (key == "size") {
                // A single number sets all three axes alike.
                if (value.is_number())
                    part.size = Vector3(value.get<float>());
                else
                    Value(value, at, part.size);
            } else if (key == "bevel") {
                Value(value, at, part.bevel);
            } else if (key == "top") {
                Value(value, at, part.top);
            } else if (key == "segments") {
                Value(value, at, part.segments);
            } else if (key == "points") {
                Points(value, at, part.points);
            } else if (key == "position") {
                Value(value, at, part.position);
            } else if (key == "rotation") {
                Value(value, at, part.rotation);
            } else if (key == "scale") {
                if (value.is_number())
                    part.scale = Vector3(value.get<float>());
                else
                    Value(value, at, part.scale);
            } else if (key == "mirror") {
                Value(value, at, part.mirror);
            } else if (key == "decal") {
                Value(value, at, part.decal);
            } else if (key == "color") {
                // Text without a leading "#" is a colour's name. It is kept unresolved, since
                // "colors" may be read later or come from a used model; Check looks it up at the
                // end.
                if (value.is_string() && !value.get<std::string>().starts_with("#")) {
                    part.colorName = value.get<std::string>();
                } else if (ReadColor(value, at, part.color)) {
                    // Set only after a good read, because the baker takes this flag to mean that
                    // the part's own colour overrides the name and the inherited one.
                    part.hasColor = true;
                }
            } else if (key == "slot") {
                Value(value, at, part.slot);
            } else if (key == "joint") {
                Value(value, at, part.joint);
            } else if (key == "parts" || key == "pick") {
                PartList(value, at, key == "parts" ? part.parts : part.pick, model);
            } else if (key == "use") {
                std::string name;
                Value(value, at, name);
                // The name is still empty after a value of the wrong type, which Value has already
                // reported.
                if (!name.empty()) Use(name, at, part, model);
            } else {
                Problem(at, "unknown field");
            }
        }
    }

    // Reads another model's parts in as children of `part`; its colours fill the gaps.
    void Use(const std::string& name, const std::string& field, ModelPart& part, ModelFile& model) {
        // `using_` holds only the files open above this one, so a model may be used twice side by
        // side, while A using B using A is stopped.
        if (std::find(using_.begin(), using_.end(), name) != using_.end() || using_.size() >= kMaxUseDepth) {
            Problem(field, fmt::format("model \"{}\" uses itself", name));
            return;
        }
        const std::string file = "models/" + name + ".json";
        content::FileProblems usedProblems(file);
        std::optional<Json> doc;
        std::string bad;
        if (!ModelFile::NameIsPlain(name))
            Problem(field, fmt::format("model name \"{}\" leads out of models/", name));
        else if (!content::NormalizePath(file, bad))
            Problem(field, bad);
        else if (!content::FileExists(file))
            Problem(field, fmt::format("no model \"{}\" ({})", name, file));
        else
            doc = content::ReadJsonFile(file, usedProblems);
        // The name, path and existence tests above report for themselves and leave `usedProblems`
        // empty. Only a failed read fills it, and that is passed on to the field that asked.
        if (!doc) {
            if (usedProblems.count() > 0) Problem(field, fmt::format("model \"{}\" cannot be read", name));
            return;
        }
        // The inner Reader gets its own problem list, so its messages carry the used file's name,
        // and a copy of the chain, so adding a name there does not touch this one.
        Reader inner{usedProblems, using_};
        inner.using_.push_back(name);
        ModelFile used;
        inner.Top(*doc, used);
        // Carries the inner failure outward: each file up the chain gets a problem, so the
        // outermost Read refuses the model.
        if (usedProblems.count() > 0) Problem(field, fmt::format("model \"{}\" has problems", name));
        // try_emplace keeps a colour that is already there, and Top assigns its own colours
        // outright, so the using model wins whichever key is read first. Between two used models
        // the first one read wins. The used model's slots and height and build ranges are dropped,
        // so its parts' slot names must exist in the outermost model.
        for (auto& [color, choices] : used.colors) model.colors.try_emplace(color, std::move(choices));
        for (ModelPart& p : used.parts) part.parts.push_back(std::move(p));
    }

    void Top(const Json& doc, ModelFile& model) {
        if (!doc.is_object()) {
            problems.Add("expected an object with \"parts\"");
            return;
        }
        for (const auto& [key, value] : doc.items()) {
            if (key == "slots") {
                if (!value.is_array()) {
                    Problem(key, "expected a list of slot names");
                    continue;
                }
                model.slots.resize(value.size());
                for (size_t i = 0; i < value.size(); ++i)
                    Value(value[i], fmt::format("slots[{}]", i), model.slots[i]);
            } else if (key == "colors") {
                if (!value.is_object()) {
                    Problem(key, "expected an object of named colours");
                    continue;
                }
                for (const auto& [name, entry] : value.items()) {
                    const std::string at = "colors." + name;
                    std::vector<Color> choices;
                    // The first element tells the forms apart: [0.9, 0.8, 0.6] starts with a
                    // number and is one colour, while [[...], [...]] or a list of strings holds
                    // choices. An empty list counts as a single colour, so ReadColor reports it.
                    const bool isList = entry.is_array() && !entry.empty() && !entry[0].is_number();
                    for (size_t i = 0; i < (isList ? entry.size() : 1); ++i) {
                        Color c;
                        if (ReadColor(isList ? entry[i] : entry, isList ? fmt::format("{}[{}]", at, i) : at,
                                      c))
                            choices.push_back(c);
                    }
                    model.colors[name] = std::move(choices);
                }
            } else if (key == "vary") {
                // Ranges that are not given keep their default of 1 to 1, which means no
                // variation.
                if (!value.is_object()) {
                    Problem(key, "expected {\"height\": [min, max], \"build\": [min, max]}");
                    continue;
                }
                for (const auto& [name, range] : value.items()) {
                    if (name == "height")
                        Value(range, "vary.height", model.height);
                    else if (name == "build")
                        Value(range, "vary.build", model.build);
                    else
                        Problem("vary." + name, "unknown field");
                }
            } else if (key == "parts") {
                PartList(value, key, model.parts, model);
            } else {
                Problem(key, "unknown field");
            }
        }
    }

    // Slot and colour names resolve against the whole model, once every used file is in.
    void Check(const ModelFile& model, const std::vector<ModelPart>& parts, const std::string& field) {
        // Runs on the merged tree, so the field paths count a used model's parts as children of
        // the part that has the `use`. The baker relies on these lookups having succeeded.
        for (size_t i = 0; i < parts.size(); ++i) {
            const ModelPart& p = parts[i];
            const std::string at = fmt::format("{}[{}]", field, i);
            if (!p.slot.empty() && model.SlotIndex(p.slot) < 0)
                Problem(at + ".slot", fmt::format("no slot \"{}\" in \"slots\"", p.slot));
            if (!p.colorName.empty() && !model.colors.contains(p.colorName))
                Problem(at + ".color", fmt::format("no colour \"{}\" in \"colors\"", p.colorName));
            // A lathe profile needs two points to make a side, and an outline needs three to
            // enclose an area.
            if ((p.shape == ModelShape::Lathe && p.points.size() < 2) ||
                (p.shape == ModelShape::Extrude && p.points.size() < 3))
                Problem(at + ".points", "too few points for the shape");
            Check(model, p.parts, at + ".parts");
            Check(model, p.pick, at + ".pick");
        }
    }
};

}  // namespace

bool ModelFile::NameIsPlain(std::string_view name) {
    std::string bad;
    const auto normal = content::NormalizePath(fmt::format("models/{}.json", name), bad);
    // The prefix is tested on the normalized path and not on the name as written, so a name is
    // judged by where it leads.
    return !name.empty() && !name.starts_with('/') && normal && normal->starts_with("models/");
}

std::string MirroredJoint(std::string_view joint) {
    std::string out(joint);
    // Only a final capital R or L counts, so "ArmR" becomes "ArmL" while "Tail" stays as it is.
    if (!out.empty() && (out.back() == 'R' || out.back() == 'L')) out.back() = out.back() == 'R' ? 'L' : 'R';
    return out;
}

namespace {

// Follows the same mirrored copies and JointOf calls as the baker's walk, and the two must stay in
// step. Every `pick` alternative is searched, though a bake takes one, so the answer does not
// depend on a seed. Groups do not count themselves, as they draw nothing.
bool AnyPartOf(const std::vector<ModelPart>& parts, const std::string& joint, bool mirrored,
               std::string_view wanted) {
    for (const ModelPart& p : parts)
        for (const bool copy : {false, true}) {
            if (copy && !p.mirror) continue;
            const std::string own = JointOf(p, joint, mirrored, copy);
            if (p.shape != ModelShape::Group && own == wanted) return true;
            if (AnyPartOf(p.parts, own, mirrored != copy, wanted) ||
                AnyPartOf(p.pick, own, mirrored != copy, wanted))
                return true;
        }
    return false;
}

}  // namespace

bool ModelFile::HasJoint(std::string_view joint) const {
    return AnyPartOf(parts, "", false, joint);
}

std::string JointOf(const ModelPart& part, const std::string& inherited, bool mirrored, bool mirrorCopy) {
    // `inherited` already has the mirrors above worked in, so only the part's own name is swapped
    // for them. Under one mirror "ArmR" becomes "ArmL", and the part's own mirrored copy turns it
    // back to "ArmR".
    std::string own = part.joint.empty() ? inherited : mirrored ? MirroredJoint(part.joint) : part.joint;
    return mirrorCopy ? MirroredJoint(own) : own;
}

int ModelFile::SlotIndex(std::string_view name) const {
    // With duplicate names the first slot wins.
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i] == name) return static_cast<int>(i);
    return -1;
}

std::optional<ModelFile> ModelFile::Read(std::string_view name) {
    const std::string file = fmt::format("models/{}.json", name);
    content::FileProblems problems(file);
    std::string bad;
    std::optional<Json> doc;
    if (!NameIsPlain(name))
        problems.Add(fmt::format("model name \"{}\" leads out of models/", name));
    else if (!content::NormalizePath(file, bad))
        problems.Add(bad);
    else
        doc = content::ReadJsonFile(file, problems);
    if (!doc) return std::nullopt;
    // The chain starts with this model's own name, so a file that uses itself is caught at the
    // first step.
    Reader reader{problems, {std::string(name)}};
    ModelFile model;
    reader.Top(*doc, model);
    // Must come before Check, so that parts may name "main" in a file without slots.
    if (model.slots.empty()) model.slots.push_back("main");
    // Leaves each named colour with at least one choice, because the baker indexes the list
    // without testing its size.
    for (auto& [color, choices] : model.colors)
        if (choices.empty()) choices.push_back(Color(1.0f));
    reader.Check(model, model.parts, "parts");
    if (problems.count() > 0) return std::nullopt;
    return model;
}

}  // namespace engine
