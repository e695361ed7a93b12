#include "LineSplitter.h"

void LineSplitter::Take(std::string_view Block)
{
    while (!Block.empty()) {
        if (AfterCR && Block.front() == '\n')
            Block.remove_prefix(1); // the LF of a CR LF pair whose CR already ended the line
        AfterCR = false;
        const std::size_t end = Block.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            Feed.Feed(Block);
            return;
        }
        Feed.Feed(Block.substr(0, end));
        Feed.EndLine();
        AfterCR = Block[end] == '\r';
        Block.remove_prefix(end + 1);
    }
}

void LineSplitter::Finish()
{
    Feed.EndLine();
    AfterCR = false;
}
