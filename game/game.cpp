// The game: events, composition, pause, slot machine, magic, battle, boosters, menus.
namespace GameAssets::Scripts {
int gameLayerMarker() { return 0; }
} // namespace GameAssets::Scripts
