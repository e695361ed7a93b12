// What the benchmarks at the windows' size limit share: the texts they are measured on, and the
// longest time the event loop went without its timer.
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>

// Lines of random words of 3 to 12 letters, about Bytes long, from a fixed seed: a vocabulary of
// millions, nearly every word once.
inline std::string RandomWordsText(std::size_t bytes)
{
    std::mt19937_64 engine(20240611);
    std::string text, line;
    text.reserve(bytes + 100);
    while (text.size() < bytes) {
        std::string word(3 + engine() % 10, 'a');
        for (char &c : word)
            c = static_cast<char>('a' + engine() % 26);
        if (!line.empty() && line.size() + 1 + word.size() > 80) {
            text += line + "\r\n";
            line.clear();
        }
        line += line.empty() ? word : ' ' + word;
    }
    return text;
}

// The longest time the event loop went without handing out a timer event while it lived: how long
// the window left its user (and the window manager's ping) unanswered.
class TStallWatch {
public:
    TStallWatch()
    {
        Clock.start();
        Tick.setInterval(1);
        QObject::connect(&Tick, &QTimer::timeout, [this] {
            const double now = Now();
            Longest = std::max(Longest, now - Last);
            Last = now;
        });
        Tick.start();
    }
    double LongestMs()
    {
        Longest = std::max(Longest, Now() - Last);
        return Longest;
    }

private:
    double Now() const { return static_cast<double>(Clock.nsecsElapsed()) / 1e6; }

    QElapsedTimer Clock;
    QTimer Tick;
    double Last = 0;
    double Longest = 0;
};
