#pragma once

#include "core/TColor.h"
#include "tables/BXML_Strefy.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// The logic of "Lista synchronizacji stref pobytu z serwerem": every zone of the zone table, of
// all vehicles, with its synchronisation state; sending, fetching and deleting in bulk. The
// table is the zone editor's; the window shows the rows and passes the selection (0-based data
// rows, top to bottom).
class TStrefyListaSynchroLogika
{
public:
    enum Kolumna { KolPojazd, KolStrefa, KolOpis, KolStan, LiczbaKolumn };
    // A request carries at most this many zones.
    static constexpr int kPaczka = 100;

    explicit TStrefyListaSynchroLogika(TOBXML_StrefyPobytu &tabela);

    // The vehicle's name for a serial; the data cache's ("Brak:" and the serial when unknown)
    // unless a test sets another.
    std::function<QString(std::int32_t sn)> NazwaPojazdu;
    // The rows changed (order, states, count).
    std::function<void()> Odswiez;

    // The window shows: every zone, sorted by vehicle ascending.
    void Pokaz();
    // The same column again flips the direction; another keeps it.
    void Sortuj(int kolumna);
    int KolumnaSortowania() const { return m_kolumna; }
    bool Malejaco() const { return m_malejaco; }

    static QString Naglowek(int kolumna);
    int LiczbaWierszy() const { return int(m_wiersze.size()); }
    TRekBXML_StrefaPobytu *Wiersz(int i) const;
    QString Tekst(int kolumna, int wiersz) const;
    velmo::TColor Tlo(int wiersz) const;
    // The shade of a selected row's colour.
    static constexpr int kProcentZaznaczenia = 85;

    // The caption of the pop-up's state item for the selection; empty (the item disabled) unless
    // exactly one data row is selected.
    QString PozycjaStanu(const std::vector<int> &wybrane) const;
    static QString PodpisStanu(int stan);
    // The state item chosen with that caption ("&" ignored).
    void WybranoStan(const std::vector<int> &wybrane, const QString &podpis);

    // "Eksportuj wybrane": the status formed over the batches, -1 when not confirmed.
    int EksportujWybrane(const std::vector<int> &wybrane);
    // "Eksportuj wszystko": synchronised zones are marked as changed here and saved, then every
    // row is sent as the selection.
    int EksportujWszystko();
    // "Pobierz wszystko z serwera": the server's zones replace the local ones, only on 200.
    int PobierzWszystko();
    // "Kasuj wybrane": deleted on the server in batches, then here, only when all succeeded.
    int KasujWybrane(const std::vector<int> &wybrane);

    // The statuses of the requests of the last bulk operation, for tests.
    const std::vector<int> &StatusyPaczek() const { return m_statusy; }

private:
    std::vector<TRekBXML_StrefaPobytu *> wybraneRekordy(const std::vector<int> &wybrane) const;
    int wPaczkach(const std::vector<TRekBXML_StrefaPobytu *> &rekordy,
                  const std::function<int(const std::vector<TRekBXML_StrefaPobytu *> &)> &wyslij);
    void wypelnij();
    void sortujWgKolumny();
    void zbudujKlucze();
    void zbudujKluczeOpisow();
    void odswiez();

    TOBXML_StrefyPobytu &m_tabela;
    std::vector<TRekBXML_StrefaPobytu *> m_wiersze;
    // A row's sort keys: its texts by their places in the order of all the rows' texts, so that
    // a sort compares integers only.
    struct Klucz
    {
        std::int32_t sn;
        int stan; // the place of the state's text among the four
        std::uint32_t nazwa, opis;
        TRekBXML_StrefaPobytu *r;
    };
    std::vector<Klucz> m_klucze; // in the order of the last sort
    bool m_opisyGotowe = false;  // the descriptions' places are in the keys
    int m_kolumna = -1;
    bool m_malejaco = false;
    std::vector<int> m_statusy;
};
