#pragma once
// The kinds of message the program shows: one type for the engine's maintenance events, the
// print command and the shell's message boxes, so that a window can use all three together.
namespace zunda {

enum class MessageKind { Information, Warning, Error };

}  // namespace zunda
