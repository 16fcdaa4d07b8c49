#pragma once

#include "core/ListaIndeks.h"
#include "core/TColor.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

class TOBXML_PlanyTras;
struct TRekBXML_PlanTras;

// The logic of "Lista synchronizacji": every plan of the route plan editor's table with its
// synchronisation state, sorted by name or state, the export of the selected plans at once and
// the export or import of one plan, with the calendar following every id the server gives. The
// window draws the grid and holds the popup; tests drive this class directly. Rows count from 0
// for the first plan row (the grid's header row is the window's own).
class TPlanyTrasDef_ListaSynchroLogika
{
public:
    static constexpr velmo::TColor kGradientOd = velmo::kolorRGB(242, 0, 71);
    static constexpr velmo::TColor kGradientDo = velmo::kolorRGB(199, 0, 66);
    static constexpr int kProcentZaznaczenia = 85;

    // the states, in the order of the table of states
    enum Stan { Lokalny, Nieaktualny, LokalnieUaktualniony, Zsynchronizowany };
    static inline const QString kImportuj
            = QStringLiteral("Rekord został zaktualizowany na serwerze. Zaimportuj");
    static inline const QString kEksportujZmieniony
            = QStringLiteral("Rekord został zaktualizowany lokalnie. Wyeksportuj");
    static inline const QString kEksportujLokalny
            = QStringLiteral("Rekord lokalny. Wyeksportuj na serwer");
    static inline const QString kZsynchronizowany = QStringLiteral("Rekord zsynchronizowany");

    struct TUslugi
    {
        // the table's export of the plans in the list: its status
        std::function<int(const std::vector<TRekBXML_PlanTras *> &)> eksportuj;
        // the table's refresh of one plan from the server: its status
        std::function<int(TRekBXML_PlanTras &)> odswiez;
    };

    // `tabela`: the editor's plan table, not owned; the calendar lies in its folder.
    explicit TPlanyTrasDef_ListaSynchroLogika(TOBXML_PlanyTras &tabela, TUslugi uslugi = {});

    static Stan StanPlanu(const TRekBXML_PlanTras &p);
    static QString OpisStanu(const TRekBXML_PlanTras &p);
    static velmo::TColor KolorStanu(const TRekBXML_PlanTras &p);
    static QString AkcjaStanu(const TRekBXML_PlanTras &p);
    // The caption without the ampersands a menu may have put into it.
    static QString BezAmpersandow(const QString &tekst);
    static QString Naglowek(int kolumna);

    // FormShow: every plan in table order, sorted by name ascending.
    void Pokaz();
    // The grid's row count with its header row: one more than the plans, at least 2.
    int LiczbaWierszyEkranu() const { return std::max(int(m_wiersze.size()) + 1, 2); }
    int LiczbaPlanow() const { return int(m_wiersze.size()); }
    TRekBXML_PlanTras *Wiersz(int wiersz) const;
    const std::vector<TRekBXML_PlanTras *> &Wiersze() const { return m_wiersze; }
    QString Tekst(int kolumna, int wiersz) const;
    // The cell's background: the state colour, at 85 % in each component when selected; white for
    // a row without a plan.
    velmo::TColor Tlo(int wiersz, bool zaznaczony) const;

    // Column 0 by name, 1 by state; the current column again reverses the direction.
    void SortujWgKolumny(int kolumna);
    int KolumnaSortowania() const { return m_kolumna; }
    static bool Malejaco() { return s_malejaco; }

    // The popup's entry `N3` for the selected rows: the action text of the one selected plan,
    // empty (and disabled) otherwise.
    QString AkcjaZaznaczenia(const std::vector<int> &zaznaczone) const;
    // `N3` chosen with its caption: the status of the server operation, -1 when nothing was done.
    int WykonajAkcje(const QString &podpis, const std::vector<int> &zaznaczone);
    // "Eksportuj wybrane": the status of the export, -1 when the user said no.
    int EksportujWybrane(const std::vector<int> &zaznaczone);
    // A request waits in the HTTP layer's event loop: both actions refuse another one (-1).
    bool Zajety() const { return m_zajety; }

    // The rows' texts or colours changed: the window repaints.
    std::function<void()> Odrysuj;

private:
    int eksportuj(const std::vector<TRekBXML_PlanTras *> &plany);
    void odrysuj();

    TOBXML_PlanyTras &m_tabela;
    TUslugi m_uslugi;
    std::vector<TRekBXML_PlanTras *> m_wiersze;
    TRekIndeksWsk<TRekBXML_PlanTras> m_indeks;
    int m_kolumna = -1;
    bool m_zajety = false;
    // program-wide, set to ascending each time the window is shown
    static inline bool s_malejaco = false;
};
