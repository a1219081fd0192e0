// Build tool: writes a C++ source that holds the given data files as byte arrays.
// Usage: zunda_embed OUT.cpp DATA_DIR FILE...
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zunda_embed OUT.cpp DATA_DIR FILE...\n");
    return 2;
  }
  std::ostringstream src;
  std::ostringstream table;
  src << "// Generated from the data folder; do not edit.\n#include \"core/embedded.h\"\nnamespace {\n";
  for (int i = 3; i < argc; ++i) {
    std::string path = std::string(argv[2]) + "/" + argv[i];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "zunda_embed: cannot read %s\n", path.c_str());
      return 1;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    src << "const unsigned char d" << i << "[] = {";
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      src << static_cast<unsigned>(static_cast<unsigned char>(bytes[k])) << ',';
      if (k % 40 == 39) src << '\n';
    }
    src << "0};\n";
    table << "      {\"" << argv[i] << "\", std::string_view(reinterpret_cast<const char*>(d" << i << "), "
          << bytes.size() << ")},\n";
  }
  src << "}  // namespace\n\nnamespace zunda::data {\nconst std::vector<Entry>& entries() {\n"
      << "  static const std::vector<Entry> table = {\n" << table.str() << "  };\n  return table;\n}\n}  // namespace zunda::data\n";
  std::string text = src.str();
  // Rewrite only when the content changed, so unchanged data does not rebuild the core.
  {
    std::ifstream old(argv[1], std::ios::binary);
    std::string prev((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (prev == text) return 0;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << text;
  return out ? 0 : 1;
}
