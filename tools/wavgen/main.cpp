// Writes the program's two sounds beside the executable: "alarm.wav" (two falling tones, twice)
// and "message.wav" (a short rising chime).
#include "platform/ToneWav.h"

#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    // Bad usage exits with 2, while a failed write exits with 1, so a calling build step can tell
    // them apart.
    if (argc != 2) {
        std::fprintf(stderr, "usage: wavgen <output folder>\n");
        return 2;
    }
    // The folder must already exist, since opening a QFile for writing does not create missing
    // directories.
    const QString dir = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    struct Out
    {
        const char *name;
        QByteArray bytes;
    } const outs[] = {
            {"alarm.wav",
             velmo::toneWav(
                     {{880, 180}, {0, 40}, {660, 180}, {0, 80}, {880, 180}, {0, 40}, {660, 180}})},
            {"message.wav", velmo::toneWav({{1047, 110}, {0, 30}, {1319, 170}})},
    };
    for (const Out &o : outs) {
        QFile f(dir + QString::fromLatin1(o.name));
        // QFile buffers writes, so a full disk may show up only at the flush; without it the loop
        // could report success for a truncated file.
        if (!f.open(QIODevice::WriteOnly) || f.write(o.bytes) != o.bytes.size() || !f.flush()) {
            std::fprintf(stderr, "wavgen: cannot write %s\n", o.name);
            return 1;
        }
    }
    return 0;
}
