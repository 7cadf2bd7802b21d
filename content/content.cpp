// Scene builders and the configuration data they load.
namespace content {
int contentLayerMarker() { return 0; }
} // namespace content
