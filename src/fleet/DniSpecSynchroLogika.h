#pragma once

#include "core/TColor.h"
#include "tables/BXML_DniSpecjalne.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

// "Synchronizacja" of the special days apart from its widgets, on the calendar's table: every day
// with its state and mark, sorted by a column, the marked days exported in batches of 101, the
// server's days imported, the marked days deleted on the server and here. Tests drive it directly.
class TDniSpecSynchroLogika
{
public:
    enum Kolumna { KolPojazd, KolDzien, KolDni, KolTyp, KolRodzaj, LiczbaKolumn };
    static constexpr int kSzerokosci[LiczbaKolumn] = {222, 73, 142, 187, 172};
    static constexpr std::size_t kPaczka = 101; // from position i up to i + 100
    static constexpr int kProcentZaznaczenia = 85;
    static constexpr velmo::TColor kTloNiezsynchronizowany = velmo::kolorRGB(224, 252, 252);
    static constexpr velmo::TColor kTloZsynchronizowany = velmo::kolorRGB(255, 251, 240);

    struct TUslugi
    {
        // one batch through the table's export: its status (200 taken)
        std::function<int(const std::vector<TRekBXML_DzienSpec *> &)> eksportuj;
        // the deletion on the server in batches: how many the server deleted
        std::function<int(const std::vector<TRekBXML_DzienSpec *> &)> usun;
        // the table's import of the server's days: the status
        std::function<int()> importuj;
        std::function<QString(std::int32_t sn)> nazwaPojazdu;
    };

    explicit TDniSpecSynchroLogika(TOBXML_DzienSpec &tabela, TUslugi uslugi = {});

    void UstawNazwyPojazdow(std::function<QString(std::int32_t sn)> nazwy)
    {
        if (nazwy)
            m_uslugi.nazwaPojazdu = std::move(nazwy);
    }

    static QString Naglowek(int kolumna);
    // Not synchronised: changed here after the server's stamp, or never sent (XID below 0).
    static bool Niezsynchronizowany(const TRekBXML_DzienSpec &r);

    // The showing, and after every server operation: the vehicles' names, column 0 ascending,
    // every mark cleared.
    void Pokaz();
    const std::vector<TRekBXML_DzienSpec *> &Lista() const { return m_lista; }
    int LiczbaWierszy() const { return int(m_lista.size()); }
    TRekBXML_DzienSpec *Wiersz(int wiersz) const;
    QString Tekst(int kolumna, int wiersz) const;
    velmo::TColor Tlo(int wiersz) const;

    // A click on a header cell: that column sorts; the sort column again reverses the order.
    void KliknijNaglowek(int kolumna);
    void Sortuj();
    int KolumnaSortowania() const { return m_kolumna; }
    bool Malejaco() const { return m_malejaco; }

    void ZaznaczNiezsynchronizowane();
    void ZaznaczWszystkie(bool zaznaczony);
    void Przelacz(int wiersz);
    int LiczbaZaznaczonych() const;

    // Marking with the mouse: a press on a data row starts a drag (a right press makes the row
    // current first, through `wybierz`); every other row the selection enters toggles once; the
    // release ends it. A double click toggles its row.
    void MyszWcisnieta(bool prawy, int wiersz);
    void WyborWiersza(int wiersz);
    void MyszZwolniona();
    void DwuKlik(int wiersz) { Przelacz(wiersz); }
    bool Przeciaganie() const { return m_przeciaganie; }
    std::function<void(int)> wybierz;

    // "Eksportuj wybrane na serwer ->": the number exported; -1 while other server work runs.
    int Eksportuj();
    // "Kasuj wybrane i usuń z serwera" (after its question): false when nothing was done.
    bool Usun();
    // "Importuj z serwera <-": the status; -1 while other server work runs.
    int Importuj();
    bool Zajety() const { return m_zajety; }
    // Whether the last save of the table went through.
    bool Zapisano() const { return m_zapisano; }

    std::function<void()> WierszeZmienione;

private:
    void zmienione();
    std::vector<TRekBXML_DzienSpec *> zaznaczone() const;

    TOBXML_DzienSpec &m_tabela;
    TUslugi m_uslugi;
    std::vector<TRekBXML_DzienSpec *> m_lista;
    int m_kolumna = 0;
    bool m_malejaco = false;
    bool m_przeciaganie = false;
    int m_wcisniety = -1;
    std::set<int> m_przelaczone;
    bool m_zajety = false;
    bool m_zapisano = true;
};
