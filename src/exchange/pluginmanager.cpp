/*
 * Loads plug-in libraries with dlopen only for the span of one call, through Library, which
 * unloads on scope exit, so no function pointer taken from a plug-in outlives that scope.
 * ScanPlugins fills plugins_ with the information blocks the libraries report; FindPluginFor picks
 * one by exchange type; ConvertForExchange fills a TPluginParams block and hands it to
 * RunConverter, which reaches a library only through resolve and so only inside folders_. Failures
 * collect in messages_, each also passed to onMessage; ScanPlugins, RunConverter and a too-long
 * file name in ConvertForExchange clear the list first, so Messages() reflects the last call.
 */
#include "exchange/pluginmanager.h"

#include <dlfcn.h>

#include <algorithm>
#include <exception>

#include "base/programfiles.h"
#include "core/binary.h"
#include "core/cp1250.h"
#include "core/strutil.h"
#include "exchange/converters.h"

namespace zunda {

namespace {

// A library loaded for the duration of one call.
class Library {
 public:
  // RTLD_NOW resolves every symbol at load, so a missing dependency fails here instead of during a
  // call; RTLD_LOCAL keeps the plug-in's symbols from serving other libraries.
  explicit Library(const fs::path& path) : handle_(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~Library() {
    if (handle_) ::dlclose(handle_);
  }
  // A copy would dlclose the same handle twice.
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  explicit operator bool() const { return handle_ != nullptr; }
  void* symbol(const char* name) const { return handle_ ? ::dlsym(handle_, name) : nullptr; }

 private:
  void* handle_;
};

template <typename F>
F function(const Library& lib, const char* name) {
  // Null when the library failed to load or does not export the name; callers test it before
  // calling.
  return reinterpret_cast<F>(lib.symbol(name));
}

std::string pathBytes(const fs::path& p) {
  // The file system's bytes as they are, which is the form the parameter block takes for file
  // names.
  return p.string();
}

}  // namespace

std::string TPluginsInfo::name() const {
  return le::getString(info.data() + ZUNDA_PLUGIN_INFO_NAME, ZUNDA_PLUGIN_INFO_NAME_SIZE);
}

std::string TPluginsInfo::version() const {
  return le::getString(info.data() + ZUNDA_PLUGIN_INFO_VERSION, ZUNDA_PLUGIN_INFO_VERSION_SIZE);
}

std::string TPluginsInfo::exchangeType() const {
  return le::getString(info.data() + ZUNDA_PLUGIN_INFO_EXCHANGE, ZUNDA_PLUGIN_INFO_EXCHANGE_SIZE);
}

bool TPluginParams::set(const fs::path& input, const fs::path& output, std::string_view exchangeType) {
  // Zeroed first, so a false return leaves an all-zero block rather than half of an earlier one.
  bytes.fill(0);
  std::string in = pathBytes(input), out = pathBytes(output);
  // ">=" because one of the 256 bytes is the length prefix: a 255-byte name fits, 256 does not.
  if (in.size() >= ZUNDA_PLUGIN_PARAMS_FILE_SIZE || out.size() >= ZUNDA_PLUGIN_PARAMS_FILE_SIZE) return false;
  le::putRawString(bytes.data() + ZUNDA_PLUGIN_PARAMS_INPUT, ZUNDA_PLUGIN_PARAMS_FILE_SIZE, in);
  le::putRawString(bytes.data() + ZUNDA_PLUGIN_PARAMS_OUTPUT, ZUNDA_PLUGIN_PARAMS_FILE_SIZE, out);
  le::putString(bytes.data() + ZUNDA_PLUGIN_PARAMS_EXCHANGE, ZUNDA_PLUGIN_PARAMS_EXCHANGE_SIZE, exchangeType);
  return true;
}

fs::path TPluginParams::input() const {
  return fs::path(std::string(le::rawString(bytes.data() + ZUNDA_PLUGIN_PARAMS_INPUT, ZUNDA_PLUGIN_PARAMS_FILE_SIZE)));
}

fs::path TPluginParams::output() const {
  return fs::path(std::string(le::rawString(bytes.data() + ZUNDA_PLUGIN_PARAMS_OUTPUT, ZUNDA_PLUGIN_PARAMS_FILE_SIZE)));
}

std::string TPluginParams::message() const {
  return le::getString(bytes.data() + ZUNDA_PLUGIN_PARAMS_MESSAGE, ZUNDA_PLUGIN_PARAMS_MESSAGE_SIZE);
}

TPluginManager::TPluginManager(std::vector<fs::path> folders) : folders_(std::move(folders)) {}

std::vector<fs::path> TPluginManager::programFolders(const ProgramFiles& files) {
  std::vector<fs::path> out;
  fs::path exe = files.executablePath();
  if (!exe.empty()) {
    std::error_code ec;
    // Resolves links so the plug-in folder is found next to the real executable; on error the
    // given path is used as it stands.
    fs::path real = fs::weakly_canonical(exe, ec);
    if (ec) real = exe;
    // For a base name "Abc" and executable in /opt/x/bin this gives /opt/x/lib/abc/plugins.
    out.push_back((real.parent_path() / ".." / "lib" / lowerAscii(files.baseName()) / "plugins").lexically_normal());
  }
  if (!files.HomeFolder().empty()) out.push_back(files.HomeFolder() / "plugins");
  return out;
}

void TPluginManager::addMessage(std::string text) {
  messages_.push_back(std::move(text));
  if (onMessage) onMessage(messages_.back());
}

bool TPluginManager::ScanPlugins(std::string_view extension) {
  plugins_.clear();
  messages_.clear();
  std::string wanted = "." + std::string(extension);
  for (const auto& folder : folders_) {
    std::error_code ec;
    std::vector<fs::path> candidates;
    // The error_code overload turns a missing or unreadable folder into an empty loop instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      std::error_code fe;
      if (entry.is_regular_file(fe) && iequals(entry.path().extension().string(), wanted))
        candidates.push_back(entry.path());
    }
    // Sorting makes load order, and so plug-in indices, the same on every run; folders keep the
    // order they were given in.
    std::sort(candidates.begin(), candidates.end());
    for (const auto& path : candidates) {
      Library lib(path);
      if (!lib) {
        // dlerror describes the most recent dlopen failure; it is appended when present.
        const char* why = ::dlerror();
        addMessage(std::string(plugintext::CannotFind) + path.string() + (why ? std::string(" (") + why + ")" : ""));
        continue;
      }
      auto info = function<ZundaPluginInfoFunc>(lib, "ZPluginInfo");
      if (!info) continue;  // not a plug-in of this program
      TPluginsInfo p;
      try {
        // The block was zero-filled by its initializer, so fields the plug-in leaves alone read as
        // empty texts.
        info(p.info.data());
      } catch (const std::exception& e) {
        addMessage(path.string() + ": " + e.what());
        continue;
      } catch (...) {
        continue;
      }
      p.fileName = path.string();
      p.active = true;
      plugins_.push_back(std::move(p));
    }
  }
  return !plugins_.empty();
}

TPluginsInfo TPluginManager::GetPluginInfo(int index) const {
  // Out of range, including a negative index, returns a default record with active false.
  if (index < 0 || index >= PluginCount()) return {};
  return plugins_[static_cast<std::size_t>(index)];
}

std::optional<fs::path> TPluginManager::resolve(const std::string& libraryFileName) const {
  fs::path p(libraryFileName);
  std::error_code ec;
  if (!p.has_parent_path()) {
    // A bare name: empty, "." and ".." would name a folder rather than a library and are refused.
    if (p.empty() || p == "." || p == "..") return std::nullopt;
    for (const auto& folder : folders_) {
      fs::path candidate = folder / p;
      // The first folder that holds the file wins, following the order of folders_.
      if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
  }
  // A path: only a library lying directly in one of the plug-in folders.
  fs::path parent = fs::weakly_canonical(p.parent_path(), ec);
  if (ec) return std::nullopt;
  for (const auto& folder : folders_) {
    fs::path f = fs::weakly_canonical(folder, ec);
    if (!ec && f == parent && fs::is_regular_file(p, ec)) return parent / p.filename();
  }
  return std::nullopt;
}

bool TPluginManager::RunConverter(const std::string& libraryFileName, TPluginParams& params) {
  messages_.clear();
  auto path = resolve(libraryFileName);
  if (!path) {
    addMessage(std::string(plugintext::CannotFind) + libraryFileName);
    return false;
  }
  Library lib(*path);
  if (!lib) {
    addMessage(std::string(plugintext::CannotFind) + libraryFileName);
    return false;
  }
  auto converter = function<ZundaConverterFunc>(lib, "Converter");
  if (!converter) {
    addMessage(std::string(plugintext::NoProcedure));
    return false;
  }
  try {
    // Non-zero is success; zero falls through to pick up the message the converter may have left
    // in the block.
    if (converter(params.bytes.data()) != 0) return true;
  } catch (const std::exception& e) {
    addMessage(e.what());
    return false;
  } catch (...) {
    addMessage(libraryFileName + ": neznámá výjimka");
    return false;
  }
  std::string left = params.message();
  if (!left.empty()) addMessage(left);
  return false;
}

int TPluginManager::FindPluginFor(std::string_view exchangeType) const {
  // Both sides are cut to 40 characters before the case-blind comparison, matching the information
  // block's field.
  std::string want = utf8Left(exchangeType, 40);
  if (want.empty()) return -1;
  for (int i = 0; i < PluginCount(); ++i) {
    const auto& p = plugins_[static_cast<std::size_t>(i)];
    if (p.active && upperCz(utf8Left(p.exchangeType(), 40)) == upperCz(want)) return i;
  }
  return -1;
}

std::optional<fs::path> TPluginManager::ConvertForExchange(std::string_view exchangeType, const fs::path& input) {
  int index = FindPluginFor(exchangeType);
  if (index < 0) return std::nullopt;
  fs::path output = convertedFileName(input);
  TPluginParams params;
  if (!params.set(input, output, exchangeType)) {
    messages_.clear();
    addMessage("Příliš dlouhé jméno souboru: " + input.string());
    return std::nullopt;
  }
  std::error_code ec;
  fs::remove(output, ec);  // a stale conversion must not pass for this one
  if (!RunConverter(plugins_[static_cast<std::size_t>(index)].fileName, params)) return std::nullopt;
  // A converter that reports success but writes no file still gives nothing here, and no message
  // is added.
  if (!fs::exists(output, ec)) return std::nullopt;
  return output;
}

}  // namespace zunda
