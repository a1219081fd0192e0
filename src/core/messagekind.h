#pragma once
// The kinds of message the program shows the user. The engine, the output writers and the shell
// all report through this one type, so a host can pass their messages straight to its message box.
namespace zunda {

// 0 warning, 1 error, 2 information: the order of the message box kinds of the shell.
enum class MessageKind { Warning = 0, Error = 1, Information = 2 };

}  // namespace zunda
