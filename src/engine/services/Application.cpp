#include "engine/services/Application.h"

namespace engine {

std::string Application::version = "0.1.0";
bool Application::isEditor = false;
double Application::startPictureSeconds = 0.0;

}  // namespace engine
