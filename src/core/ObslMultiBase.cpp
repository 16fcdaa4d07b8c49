#include "core/ObslMultiBase.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"

#include <mutex>

namespace {

std::mutex g_senderMutex;
TOObslMultiBase::Wysylacz g_sender;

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
    int start = 0;
    int closing = 0;
    while (ObslXML::NastepnyBlok(linie, "R", block, start, closing)) {
        start = closing + 1;
        TRekWierszMultiBase row;
        for (const QByteArray &line : std::as_const(block)) {
            QByteArray tag, value;
            if (!ObslXML::RozbierzLinie(line, tag, value))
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
