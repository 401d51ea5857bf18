// The rotary wheel control lives in this folder.
namespace rotaxa {
int RotaxaVersion() { return 1; }
}  // namespace rotaxa
