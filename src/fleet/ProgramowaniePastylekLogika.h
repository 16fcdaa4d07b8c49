#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TOBXML_Kierowcy;

// What the window "Programowanie identyfikatorów" computes and sends: the drivers that may be in
// a vehicle's control unit (right list) and the others (left list), the commands that bring the
// unit in line with the right list, and the confirmation watch that follows them. The unit's
// believed contents are kept in "KierowcyCentralka<SN>.txt", the VIP card in
// "KartaVIPCentralka<SN>.txt", both in the local-tables folder.
class TProgramowaniePastylekLogika
{
public:
    struct TWiersz
    {
        QString Nazwa;
        std::uint16_t Id = 0;
        bool Wpisany = false;    // "wpisany" / "nie wpisany"
        std::int32_t Rozkaz = 0; // the pending command's number, 0 none
        // The command of the last update was confirmed: the watch's end settles this row.
        bool Potwierdzony = false;
        QString Status() const;
        QString Linia() const; // the four fields joined by ";"
    };
    using TKierowca = std::pair<std::uint16_t, QString>;

    // The device commands (NWPomocniczeSrv's by default; tests replace them).
    std::function<int(std::int32_t sn, QByteArrayView bajty, std::uint16_t &id)> WyslijRozkaz;
    std::function<int(std::int32_t sn, std::uint16_t id, QByteArray &hex)> SprawdzRozkaz;
    // Messages (the utilities' warning by default).
    std::function<void(const QString &text, const QString &caption)> Komunikat;

    TProgramowaniePastylekLogika();

    // The drivers identified by "Identyfikator" (not "Tacho"): identifier and name
    // (first name, " ", surname, cut to 40 characters).
    static std::vector<TKierowca> KierowcyZIdentyfikatorem(const TOBXML_Kierowcy &tabela);
    static QString PlikKierowcow(const QString &katalog, std::int32_t sn);
    static QString PlikVIP(const QString &katalog, std::int32_t sn);

    // Fills both lists from the drivers and the unit's file, and reads the VIP card's file.
    void Wczytaj(std::int32_t sn, const QString &katalog, const std::vector<TKierowca> &kierowcy);

    // "Dodaj": the chosen left rows (indexes) while the right list has fewer than 100; false
    // when it is full.
    bool Dodaj(const std::vector<int> &wybraneLewe);
    // "Usuń": the chosen right rows go back to the left list.
    void Usun(const std::vector<int> &wybranePrawe);
    bool Pelna() const { return Prawa.size() >= 100; }

    // "Aktualizuj zmiany w centralce": removals, then writes, in slices of 45. True when the
    // watch is to start (there was something to do).
    bool Aktualizuj();
    // "Odśwież całą pamięć centralki": every row "nie wpisany", the erase, then Aktualizuj on 200.
    bool OdswiezPamiec();
    // "Aktualizuj VIP": true when the command was queued (the watch is to restart).
    bool AktualizujVIP();
    // A card from the USB reader: shown and written as the VIP file. False when not written.
    bool UstawVIP(std::uint16_t id);

    // The watch: starts at tick 0; one call per timer tick. True when it ended this tick (every
    // command confirmed, the file written and the statuses settled).
    void StartObserwacji() { m_takty = 0; }
    bool Takt();
    bool Czeka() const; // a command is still pending
    std::int32_t RozkazVIP() const { return m_rozkazVIP; }
    bool ZapisanoPlik() const { return m_zapisano; }

    std::vector<TWiersz> Lewa, Prawa; // both sorted by name
    QString VIP;                      // the field "karta VIP:"

private:
    int wyslijPlastry(std::uint8_t kod, const std::vector<std::uint16_t> &ids,
                      std::vector<std::pair<std::uint16_t, std::int32_t>> &numery);
    void ustawRozkaz(std::uint16_t id, std::int32_t numer);
    void potwierdz(std::int32_t numer);
    bool zakoncz();
    static void sortuj(std::vector<TWiersz> &lista);

    std::int32_t m_sn = 0;
    QString m_katalog;
    std::int32_t m_rozkazVIP = 0;
    int m_takty = 0;
    bool m_zapisano = false;
};
