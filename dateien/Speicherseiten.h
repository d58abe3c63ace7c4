#pragma once

// Advice to the system on memory the program holds. The system keeps memory
// in pages and takes advice on whole pages only: those that lie wholly
// within a block.

#include <cstddef>

// A large block filled at once, as a large register fills a hundred
// megabytes and more: page by page the kernel is slow to hand it out (on
// virtual machines several times slower than reading and rating), in huge
// pages it is not.
void Grosse_Seiten(void* anfang, std::size_t laenge);
// The pages of a block whose bytes are no longer needed, given back to the
// system: should they be touched again, they are new pages, of zeros. Gives
// where the last of them ends, `anfang` where none lies wholly within.
char* Seiten_Freigeben(char* anfang, std::size_t laenge);
