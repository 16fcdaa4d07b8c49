#pragma once

#include "core/TColor.h"
#include "tables/BXML_DniSpecjalne.h"
#include "tables/ListaSynchroZaznaczen.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

// "Synchronizacja" of the special days apart from its widgets, on the calendar's table: every day
// with its state and mark, sorted by a column, the marked days exported in batches of 101, the
// server's days imported, the marked days deleted on the server and here. Tests drive it directly.
class TDniSpecSynchroLogika : public TListaSynchroZaznaczen<TRekBXML_DzienSpec, TOBXML_DzienSpec>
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
    QString Tekst(int kolumna, int wiersz) const;
    velmo::TColor Tlo(int wiersz) const;

    // A click on a header cell: that column sorts; the sort column again reverses the order.
    void KliknijNaglowek(int kolumna);
    void Sortuj();
    int KolumnaSortowania() const { return m_kolumna; }
    bool Malejaco() const { return m_malejaco; }

    // "Eksportuj wybrane na serwer ->": the number exported; -1 while other server work runs.
    int Eksportuj();
    // "Kasuj wybrane i usuń z serwera" (after its question): false when nothing was done.
    bool Usun();
    // "Importuj z serwera <-": the status; -1 while other server work runs.
    int Importuj();
    // Whether the last save of the table went through.
    bool Zapisano() const { return m_zapisano; }

private:
    TUslugi m_uslugi;
    int m_kolumna = 0;
    bool m_malejaco = false;
    bool m_zapisano = true;
};
