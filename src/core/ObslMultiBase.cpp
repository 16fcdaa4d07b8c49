#include "core/ObslMultiBase.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"

#include <mutex>

namespace {

std::mutex g_senderMutex;
TOObslMultiBase::Wysylacz g_sender;

// Private copies of two tag-text helpers (the next block of a name, and the tag and value of one
// field line), which are built elsewhere; swap them in once they exist.
bool nextBlock(const QList<QByteArray> &lines, const QByteArray &name, QList<QByteArray> &block,
               qsizetype start, qsizetype &closing)
{
    const QByteArray open = QByteArray(1, '<') + name + '>';
    const QByteArray close = "</" + name + '>';
    block.clear();
    bool started = false;
    for (qsizetype i = start; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        if (line.contains(open)) {
            block.clear();
            block.append(line);
            started = true;
        } else if (line.contains(close)) {
            if (!started)
                continue;
            block.append(line);
            closing = i;
            return true;
        } else if (started) {
            block.append(line);
        }
    }
    return false;
}

bool splitFieldLine(const QByteArray &line, QByteArray &tag, QByteArray &value)
{
    const qsizetype lt = line.indexOf('<');
    const qsizetype gt = line.indexOf('>');
    if (lt < 0 || gt < 0)
        return false;
    tag = line.mid(lt + 1, gt - lt - 1);
    const QByteArray close = "</" + tag + '>';
    const qsizetype end = line.indexOf(close, gt + 1);
    if (end < 0)
        return false;
    value = line.mid(gt + 1, end - gt - 1);
    return true;
}

} // namespace

void TOObslMultiBase::UstawWysylacz(Wysylacz wysylacz)
{
    std::lock_guard lock(g_senderMutex);
    g_sender = std::move(wysylacz);
}

TOObslMultiBase::TOObslMultiBase(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("TOObslMultiBase"));
}

bool TOObslMultiBase::Wykonaj()
{
    Wiersze.clear();
    Wysylacz send;
    {
        std::lock_guard lock(g_senderMutex);
        send = g_sender;
    }
    const QList<QByteArray> answer = send ? send(Zapytanie) : QList<QByteArray>();
    Wiersze = RozbierzOdpowiedz(answer);
    return true;
}

std::vector<TRekWierszMultiBase> TOObslMultiBase::RozbierzOdpowiedz(const QList<QByteArray> &linie)
{
    std::vector<TRekWierszMultiBase> rows;
    QList<QByteArray> block;
    qsizetype start = 0;
    qsizetype closing = 0;
    while (nextBlock(linie, QByteArrayLiteral("R"), block, start, closing)) {
        start = closing + 1;
        TRekWierszMultiBase row;
        for (const QByteArray &line : std::as_const(block)) {
            QByteArray tag, value;
            if (!splitFieldLine(line, tag, value))
                continue;
            if (tag == "S")
                row.S = velmo::strToIntDef(QByteArrayView(value), -1);
            else if (tag == "C")
                row.C.append(value);
        }
        if (row.S != -1 && !row.C.isEmpty())
            rows.push_back(std::move(row));
    }
    return rows;
}

QString ObslMultiBase::KolumnaWiersza(const TRekWierszMultiBase &wiersz, int n)
{
    if (n < 0 || n >= wiersz.C.size())
        return {};
    return velmo::fromCp1250(wiersz.C[n]);
}

std::int32_t ObslMultiBase::BazaWiersza(const TRekWierszMultiBase &wiersz)
{
    return wiersz.S;
}
