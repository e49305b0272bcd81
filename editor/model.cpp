// STUB: the bodies are not written yet; the declarations in model.h are the API.
#include "editor/model.h"

struct WorldModel::State {
  std::string folder;
  WorldRows rows;
};

const char* DataFilePath(DataFile) { return ""; }
DataFile TableFile(Table) { return DataFile::Terrain; }
WorldModel::WorldModel() : s_(std::make_unique<State>()) {}
WorldModel::~WorldModel() = default;
bool WorldModel::Open(const std::string&, std::string* error) {
  if (error) *error = "not written yet";
  return false;
}
const std::string& WorldModel::Folder() const { return s_->folder; }
const WorldRows& WorldModel::Rows() const { return s_->rows; }
int32_t WorldModel::MapWidth() const { return 0; }
int32_t WorldModel::MapHeight() const { return 0; }
int32_t WorldModel::TerrainAt(int32_t, int32_t) const { return -1; }
int32_t WorldModel::MapChipCount() const { return 0; }
int32_t WorldModel::CharacterCount() const { return 0; }
void WorldModel::BeginStroke() {}
void WorldModel::StrokePaint(int32_t, int32_t, int32_t) {}
void WorldModel::EndStroke() {}
std::string WorldModel::PaintTiles(const std::vector<TilePaint>&) { return "not written yet"; }
std::string WorldModel::FloodFill(int32_t, int32_t, int32_t) { return "not written yet"; }
std::string WorldModel::ResizeMap(int32_t, int32_t, Anchor, int32_t) { return "not written yet"; }
std::string WorldModel::SetTerrain(int32_t, const TerrainDef&) { return "not written yet"; }
std::string WorldModel::SetLevel(int32_t, const LevelRow&) { return "not written yet"; }
std::string WorldModel::SetItem(int32_t, const ItemDef&) { return "not written yet"; }
std::string WorldModel::SetEnemy(int32_t, const EnemyDef&) { return "not written yet"; }
std::string WorldModel::SetSpawn(int32_t, const EnemySpawn&) { return "not written yet"; }
std::string WorldModel::SetEvent(int32_t, const EventDef&) { return "not written yet"; }
std::string WorldModel::SetShop(int32_t, const ShopDef&) { return "not written yet"; }
std::string WorldModel::SetNewGame(const NewGameSettings&) { return "not written yet"; }
std::string WorldModel::InsertRow(Table, int32_t) { return "not written yet"; }
std::string WorldModel::DuplicateRow(Table, int32_t) { return "not written yet"; }
std::string WorldModel::DeleteRow(Table, int32_t) { return "not written yet"; }
std::string WorldModel::MoveRow(Table, int32_t, int32_t) { return "not written yet"; }
std::vector<std::string> WorldModel::ReferencesTo(Table, int32_t) const { return {}; }
bool WorldModel::CanUndo() const { return false; }
bool WorldModel::CanRedo() const { return false; }
bool WorldModel::Undo() { return false; }
bool WorldModel::Redo() { return false; }
std::string WorldModel::UndoLabel() const { return ""; }
std::string WorldModel::RedoLabel() const { return ""; }
bool WorldModel::Dirty() const { return false; }
uint64_t WorldModel::Revision() const { return 0; }
std::vector<DataFile> WorldModel::ChangedFiles() const { return {}; }
std::string WorldModel::FileBytes(DataFile) const { return ""; }
bool WorldModel::Save(std::string* error) {
  if (error) *error = "not written yet";
  return false;
}
bool WorldModel::SaveCopyTo(const std::string&, std::string* error) const {
  if (error) *error = "not written yet";
  return false;
}
std::vector<Problem> WorldModel::FindProblems() const { return {}; }
StoryGraph WorldModel::Story() const { return {}; }
