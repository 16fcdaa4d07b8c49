#pragma once
// What "Ustal pojazdy dla Danii" reads, shows and writes: the account's list of serials whose
// vehicles go to the Danish integration (DaniaGetSN / DaniaSetSN).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TDaniaSetSNLogika
{
public:
    struct TUslugi
    {
        std::function<int(const QList<QByteArray> &, QList<QByteArray> &)> wyslij; // 0 done
        std::function<std::int32_t(std::int32_t sn)> idPojazduZSN; // 0 for an unknown serial
        std::function<std::int32_t(std::int32_t id)> snPojazdu;
        std::function<QString(std::int32_t id)> nazwaPojazdu, rejestracjaPojazdu;
        // the server (NWPomocniczeSrv::WyslijRozkaz) and the names cache
        static TUslugi Programu();
    };
    TUslugi Uslugi = TUslugi::Programu();

    // the serials as decimal texts, in the server's order
    QList<QByteArray> Lista;

    // DaniaGetSN: the list emptied, then filled from the answer (empty when it failed). The
    // request's result.
    int Wczytaj();
    // "name / registration" of every listed serial whose vehicle is known, sorted; serials of
    // vehicles the base does not know stay in the list unseen
    QStringList PozycjeListy() const;
    // the known vehicles of the list (the picker's preselection)
    std::vector<std::int32_t> Pojazdy() const;
    // The picker's answer: the chosen vehicles' serials (none without a serial). The picker
    // cannot tell a cancel from an empty choice, so both empty the list.
    void UstawWybor(const std::optional<std::vector<std::int32_t>> &ids);
    // DaniaSetSN with one SN line per serial, in list order; true when the server took it.
    bool Zapisz();
};
