// The .NET side of save_bench: Mono's binary formatter encoding and decoding the reference save
// files, the median of nine runs a file. Built with the reference tool's SaveFile class, as a
// module named like the one the files name, so what it writes can be compared byte for byte:
//   mcs -main:FormatterBench -out:/tmp/Pellowick.exe \
//       ../shared/tools/savefile-reference/SaveVectors.cs bench/save_formatter_bench.cs
//   mono /tmp/Pellowick.exe ../shared/testdata/savefile
using System;
using System.Diagnostics;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters.Binary;

public static class FormatterBench
{
    static double Median(double[] v) { Array.Sort(v); return v[v.Length / 2]; }

    // Nanoseconds per call of `op`, median over nine runs of `n` calls.
    static double Time(int n, Action op)
    {
        for (int i = 0; i < n; ++i) op();  // warm-up: JIT and caches
        var runs = new double[9];
        for (int r = 0; r < runs.Length; ++r)
        {
            var w = Stopwatch.StartNew();
            for (int i = 0; i < n; ++i) op();
            runs[r] = w.Elapsed.TotalMilliseconds * 1e6 / n;
        }
        return Median(runs);
    }

    public static int Main(string[] args)
    {
        var formatter = new BinaryFormatter { Binder = new AnyModuleBinder() };
        foreach (var path in Directory.GetFiles(args[0], "*.sav").OrderBy(p => p))
        {
            byte[] bytes = File.ReadAllBytes(path);
            var save = (SaveFile)formatter.Deserialize(new MemoryStream(bytes));
            var output = new MemoryStream(2 * bytes.Length);
            double encode = Time(20000, () => { output.SetLength(0); formatter.Serialize(output, save); });
            double decode = Time(20000, () => formatter.Deserialize(new MemoryStream(bytes, false)));
            bool same = output.ToArray().SequenceEqual(bytes);
            Console.WriteLine("{0,-32} encode {1,8:F0} ns  decode {2,8:F0} ns  ({3} bytes, {4})",
                              Path.GetFileNameWithoutExtension(path), encode, decode, bytes.Length,
                              same ? "written back byte for byte" : "written back differently");
        }
        return 0;
    }
}
