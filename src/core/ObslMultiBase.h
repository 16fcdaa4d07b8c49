#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// One row of a multi-base answer: the number of the server database that produced it and the
// row's column values in order (code page 1250 bytes, as the answer carries them).
struct TRekWierszMultiBase
{
    std::int32_t S = -1;
    QList<QByteArray> C;
};

// The multi-base query: a caller fills `Zapytanie`, runs `Wykonaj` and reads `Wiersze`. Created by
// its caller for one query.
class TOObslMultiBase : public QObject
{
    Q_OBJECT
public:
    // Sends the query lines with the multi-base command of the binary transfer module and gives
    // the answer lines (empty when nothing came back). The transfer module installs it.
    using Wysylacz = std::function<QList<QByteArray>(const QList<QByteArray> &zapytanie)>;
    static void UstawWysylacz(Wysylacz wysylacz);

    explicit TOObslMultiBase(QObject *parent = nullptr);

    QList<QByteArray> Zapytanie;
    std::vector<TRekWierszMultiBase> Wiersze;

    // Drops the previous rows, sends the query and cuts the answer into rows. Always true.
    bool Wykonaj();

    // The rows of an answer: successive blocks between the lines holding "<R>" and "</R>" (a new
    // opening line restarts the block); in each, an "S" line sets the database number (unreadable
    // = -1) and every "C" line appends a column; a block becomes a row only with S other than -1
    // and at least one column.
    static std::vector<TRekWierszMultiBase> RozbierzOdpowiedz(const QList<QByteArray> &linie);
};

namespace ObslMultiBase {
// Column n (from 0) of a row; empty when the row has fewer columns.
QString KolumnaWiersza(const TRekWierszMultiBase &wiersz, int n);
std::int32_t BazaWiersza(const TRekWierszMultiBase &wiersz);
} // namespace ObslMultiBase
