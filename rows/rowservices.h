#pragma once

namespace velmora {

class FileManager;
class PreviewMaker;
class ProbePool;

// What a file row reaches outside itself: the file manager its open button asks, the maker
// of its thumbnail and enlarged view, and the pool its options dialog probes on. The window
// program owns all three and frees them only after the last row has gone; tests hand in
// recorders. Copied into every row: references only, cheap to copy.
struct RowServices
{
    FileManager &file_manager;
    PreviewMaker &previews;
    ProbePool &probes;
};

}  // namespace velmora
