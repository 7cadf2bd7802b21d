// The service framework (namespace Tesk): start-up, managers and services.
namespace Tesk {
int frameworkLayerMarker() { return 0; }
} // namespace Tesk
