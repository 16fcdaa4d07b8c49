// The details menu's selection and route commands and the page menu's route commands of the
// operation report window.
#include "reporting/operation/EV_ROgol_Przejazdy.h"
#include "reporting/operation/EV_RaportOgolnyUslugi.h"
#include "reporting/ui/operation/EV_ROgol_StronaDlaKierowcy.h"
#include "reporting/ui/operation/EV_ROgol_StronaWynikow.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>

#include <cmath>

namespace P = EV_ROgol_Polecenia;

QMenu *TOEV_RaportOgolny::PopupMenu1() const { return m_ekran->contextMenu(); }

// Expects both menus and the actions m_podsumujZaznaczenie and m_zapiszZaznaczenie to exist, since
// they serve as insertion points. A second call would add every item again, because nothing here
// looks for items already present.
void TOEV_RaportOgolny::dodajPoleceniaTras()
{
    QMenu *m = m_ekran->contextMenu();
    // Each call inserts directly before the same anchor, so items appear in the order of the
    // calls: the start item, then the end item, then "Podsumuj zaznaczenie". The menu is the
    // action's parent and deletes it. With a null anchor Qt appends the action at the end.
    auto akcja = [this](QMenu *menu, QAction *przed, const QString &tekst, const char *nazwa, auto slot) {
        auto *a = new QAction(tekst, menu);
        a->setObjectName(QString::fromLatin1(nazwa));
        connect(a, &QAction::triggered, this, slot);
        menu->insertAction(przed, a);
        return a;
    };
    // "Wyznacz przejazdy ..." | - | start, end, "Podsumuj zaznaczenie" | - | the three route items |
    // - | "Zapisz zaznaczenie ..." | - | the odometer correction (hidden)
    m->insertSeparator(m_podsumujZaznaczenie);
    akcja(m, m_podsumujZaznaczenie, QStringLiteral("Początek zaznaczenia"), "Pocztekzaznaczenia1",
          &TOEV_RaportOgolny::Pocztekzaznaczenia1Click);
    akcja(m, m_podsumujZaznaczenie, QStringLiteral("Koniec zaznaczenia"), "Konieczaznaczenia1",
          &TOEV_RaportOgolny::Konieczaznaczenia1Click);
    m->insertSeparator(m_zapiszZaznaczenie);
    QAction *trasa2 = akcja(m, m_zapiszZaznaczenie, QStringLiteral("Szybko pokaż trasę zaznaczenia"),
                            "Pokatraszaznaczenia2", &TOEV_RaportOgolny::Pokatraszaznaczenia2Click);
    QAction *trasa1 = akcja(m, m_zapiszZaznaczenie,
                            QStringLiteral("Pokaż trasę zaznaczenia (z analizą paliwa, obrotów, itp)"),
                            "Pokatraszaznaczenia1", &TOEV_RaportOgolny::Pokatraszaznaczenia1Click);
    QAction *szczeg = akcja(m, m_zapiszZaznaczenie, QStringLiteral("Pokaż raport szczegółowy zaznaczenia"),
                            "Pokaraportszczegowyzaznaczenia1",
                            &TOEV_RaportOgolny::Pokaraportszczegowyzaznaczenia1Click);
    m->insertSeparator(m_zapiszZaznaczenie);
    // Hidden like the item below it, so the menu does not end in a stray line.
    m->addSeparator()->setVisible(false);
    QAction *korekta = m->addAction(QStringLiteral("Wprowadź korektę licznika kilometrów"), this,
                                    &TOEV_RaportOgolny::Wprowadkorektlicznikakilometrw1Click);
    korekta->setObjectName(QStringLiteral("Wprowadkorektlicznikakilometrw1"));
    korekta->setVisible(false);
    korekta->setEnabled(false);

    // the page menu's three route items, before its own two
    QAction *pierwsza = m_popup2->actions().value(0);
    // The anchor is the action that was first before these inserts; in an empty menu value(0)
    // gives nullptr and the items are simply appended.
    QAction *szybko = akcja(m_popup2, pierwsza, QStringLiteral("Szybko pokaż raport trasy"), "Szybkopokaraporttrasy1",
                            &TOEV_RaportOgolny::Szybkopokaraporttrasy1Click);
    akcja(m_popup2, pierwsza, QStringLiteral("Pokaż raport trasy (z analizą paliwa, obrotów, itp)"), "Pokaraporttrasy1",
          &TOEV_RaportOgolny::Pokaraporttrasy1Click);
    QAction *zdarzen = akcja(m_popup2, pierwsza, QStringLiteral("Pokaż raport szczegółowy zdarzeń"),
                             "Pokaraportszczegowyzdarze1", &TOEV_RaportOgolny::Pokaraportszczegowyzdarze1Click);
    m_popup2->insertSeparator(pierwsza);

    // no dead clicks: the selection items need a valid selection, the detailed report's items its
    // window (absent until the program has it), the quick route report the vector map
    connect(m, &QMenu::aboutToShow, this, [this, trasa1, trasa2, szczeg] {
        // Worked out at each opening, because the selection and the visible rows change between
        // openings while the actions stay the same objects.
        const bool poprawne = P::OkresZaznaczenia(m_raport->Wiersze.Widoczne, m_raport->Zaznaczenie).has_value();
        const P::TWarunki w = Warunki();
        trasa1->setEnabled(poprawne && w.Funkcja12);
        trasa2->setEnabled(poprawne && w.Funkcja12);
        szczeg->setVisible(EV_RaportOgolny::RaportSzczegolowyDostepny());
        szczeg->setEnabled(poprawne);
    });
    // The same two conditions are tested again in Szybkopokaraporttrasy1Click, so the state shown
    // here is not the only guard.
    connect(m_popup2, &QMenu::aboutToShow, this, [this, szybko, zdarzen] {
        const P::TWarunki w = Warunki();
        szybko->setEnabled(w.Funkcja12 && !w.MapaZewnetrzna);
        zdarzen->setVisible(EV_RaportOgolny::RaportSzczegolowyDostepny());
    });
}

// Moves only the first end of the selection and leaves the other as it was; the order of the two
// is not checked here, but left to OkresZaznaczenia when a command needs the period.
void TOEV_RaportOgolny::Pocztekzaznaczenia1Click()
{
    const QModelIndex idx = m_ekran->table()->currentIndex();
    if (!idx.isValid())
        return;
    // The pair holds model rows, which are indexes into Wiersze.Widoczne, not screen rows. If the
    // proxy shows model row 5 at the top, a current cell on screen row 0 stores 5.
    m_raport->Zaznaczenie.first = m_ekran->proxy()->mapToSource(idx).row();
    // The pair lives in the report and changes without any model signal, so the repaint has to be
    // asked for.
    m_ekran->table()->viewport()->update();
}

void TOEV_RaportOgolny::Konieczaznaczenia1Click()
{
    const QModelIndex idx = m_ekran->table()->currentIndex();
    if (!idx.isValid())
        return;
    m_raport->Zaznaczenie.second = m_ekran->proxy()->mapToSource(idx).row();
    m_ekran->table()->viewport()->update();
}

// Without a valid period nothing happens. The last argument is the only difference from
// Pokatraszaznaczenia1Click, which passes true for the route with analysis.
void TOEV_RaportOgolny::Pokatraszaznaczenia2Click()
{
    if (const auto okres = P::OkresZaznaczenia(m_raport->Wiersze.Widoczne, m_raport->Zaznaczenie))
        P::TrasaOkresu(Cele, Warunki(), m_idPojazdu, *okres, false);
}

void TOEV_RaportOgolny::Pokatraszaznaczenia1Click()
{
    if (const auto okres = P::OkresZaznaczenia(m_raport->Wiersze.Widoczne, m_raport->Zaznaczenie))
        P::TrasaOkresu(Cele, Warunki(), m_idPojazdu, *okres, true);
}

void TOEV_RaportOgolny::Pokaraportszczegowyzaznaczenia1Click()
{
    if (const auto okres = P::OkresZaznaczenia(m_raport->Wiersze.Widoczne, m_raport->Zaznaczenie))
        P::RaportSzczegolowy(Cele, Warunki(), m_idPojazdu, *okres);
}

// The summary's start and end are passed on every page; on the driver page the text of the current
// row goes along with them. The line stays empty on other pages and when no row is current.
P::TOkres TOEV_RaportOgolny::OkresRaportuTrasy() const
{
    const bool kierowca = m_strony->currentWidget() == m_stronaKierowca;
    QString linia;
    if (kierowca) {
        const QModelIndex idx = m_stronaKierowca->Siatka()->table()->currentIndex();
        if (idx.isValid()) {
            const int r = m_stronaKierowca->Siatka()->proxy()->mapToSource(idx).row();
            // The grid row is used as an index into the text lines, so it is checked against their
            // number: with 4 lines, row 4 leaves the line empty.
            if (r >= 0 && r < m_raport->LinieDlaKierowcy.size())
                linia = m_raport->LinieDlaKierowcy.at(r);
        }
    }
    return P::OkresRaportuTrasy(m_raport->Podsumowanie.Poczatek(), m_raport->Podsumowanie.Koniec(), kierowca, linia);
}

void TOEV_RaportOgolny::Szybkopokaraporttrasy1Click()
{
    // Read once, so the test and the call below work with the same conditions.
    const P::TWarunki w = Warunki();
    if (!w.Funkcja12 || w.MapaZewnetrzna)
        return;
    // On the daily page the command acts as a double click on the current row. Without a current
    // row it ends here and does not fall back to the whole period.
    if (m_strony->currentWidget() == m_stronaDzienne) {
        const QModelIndex idx = m_stronaDzienne->Siatka()->table()->currentIndex();
        if (idx.isValid())
            ePodsDDblClick(m_stronaDzienne->Siatka()->proxy()->mapToSource(idx).row());
        return;
    }
    P::SzybkiRaportTrasy(Cele, w, m_idPojazdu, OkresRaportuTrasy());
}

// Unlike the quick variant, this one is not stopped by MapaZewnetrzna; the daily page is handled
// the same way.
void TOEV_RaportOgolny::Pokaraporttrasy1Click()
{
    const P::TWarunki w = Warunki();
    if (!w.Funkcja12)
        return;
    if (m_strony->currentWidget() == m_stronaDzienne) {
        const QModelIndex idx = m_stronaDzienne->Siatka()->table()->currentIndex();
        if (idx.isValid())
            ePodsDDblClick(m_stronaDzienne->Siatka()->proxy()->mapToSource(idx).row());
        return;
    }
    P::TrasaOkresu(Cele, w, m_idPojazdu, OkresRaportuTrasy(), true);
}

// Takes the whole summary period whichever page is shown, without the driver page's row that
// OkresRaportuTrasy would consider.
void TOEV_RaportOgolny::Pokaraportszczegowyzdarze1Click()
{
    P::RaportSzczegolowy(Cele, Warunki(), m_idPojazdu,
                         {m_raport->Podsumowanie.Poczatek(), m_raport->Podsumowanie.Koniec()});
}

// The order matters: the model holds plain pointers to the report's rows, so it is emptied before
// rows are replaced and filled again only after the visible ones have been chosen anew.
void TOEV_RaportOgolny::WstawPrzejazdyUlic(const std::vector<velmo::TPrzejazdUlica> &wyniki, TDateTime start,
                                           TDateTime koniec)
{
    // the rows change: the grid lets go of them first
    m_modelSzczegolow->clear();
    EV_ROgol_Przejazdy::WstawPrzejazdy(m_raport->Wiersze, wyniki, start, koniec);
    // The whole part of a TDateTime is the day and the fraction the time, so floor passes days
    // only: a period from 45000.25 to 45002.75 selects with 45000 and 45002.
    m_raport->Wiersze.WybierzWidoczneWiersze(std::floor(Od()), std::floor(Do()));
    // A copy of the pointers in the same order, so that model row n stays Widoczne[n], which the
    // selection commands rely on.
    std::vector<const TRekWierszSzczegolow *> widoczne(m_raport->Wiersze.Widoczne.begin(), m_raport->Wiersze.Widoczne.end());
    m_modelSzczegolow->setRows(std::move(widoczne), KontekstKomorek());
    OdswiezWidoki();
}
