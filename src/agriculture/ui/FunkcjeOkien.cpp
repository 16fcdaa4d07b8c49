/*
 * Shared window routines for the farm windows: placing a window, scrolling a grid, styling filter
 * edits and filling popup menus. Most are stateless free functions; the state lives in the
 * caller's place record or in TDokowanieZBelki, an event filter that combines the save and restore
 * routines. A place record of all zeros is the signal to dock, so the filter docks by passing a
 * fresh record.
 */
#include "agriculture/ui/FunkcjeOkien.h"

#include "agriculture/ui/Qarn_cxDM.h"
#include "shell/ui/OGlowneVL.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <QWidget>

namespace Qarn_Funkcje {

void PolozNaSrodkuEkranu(QWidget *okno)
{
    const QScreen *s = okno->screen() ? okno->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect obszar = s->availableGeometry();
    okno->move(obszar.left() + (obszar.width() - okno->width()) / 2,
               obszar.top() + (obszar.height() - okno->height()) / 2);
}

void PrzewinKolkiem(QTableView *siatka, const QWheelEvent *zdarzenie)
{
    // Qt reports 120 units per ordinary wheel notch. Integer division drops the remainder: 240
    // gives two steps up, 60 gives zero and no scroll.
    const int kroki = zdarzenie->angleDelta().y() / 120;
    if (kroki == 0)
        return;
    QScrollBar *pasek = siatka->verticalScrollBar();
    pasek->setValue(pasek->value() - kroki * pasek->singleStep());
}

TStylRolniczy StylLubDomyslny(const char *nazwa, const QFont &domyslna)
{
    if (OQarn_cxDM)
        return OQarn_cxDM->Styl(QString::fromLatin1(nazwa));
    TStylRolniczy s;
    s.czcionka = domyslna;
    return s;
}

void UstawStylFiltra(QWidget *siatka, const QFont &domyslna)
{
    const TStylRolniczy filtr = StylLubDomyslny("cxWybPojazdowPasekSzukania", domyslna);
    for (QLineEdit *e : siatka->findChildren<QLineEdit *>()) {
        QPalette pal = e->palette();
        if (filtr.tlo)
            pal.setColor(QPalette::Base, *filtr.tlo);
        pal.setColor(QPalette::Text, filtr.tekst);
        e->setPalette(pal);
        e->setFont(filtr.czcionka);
    }
}

void ZapamietajPolozenie(const QWidget *okno, TPolozenieOkna &polozenie)
{
    if (!okno)
        return;
    const QRect g = okno->geometry();
    polozenie.Top = g.top();
    polozenie.Left = g.left();
    polozenie.Right = g.width();
    polozenie.Bottom = g.height();
}

void UstawPolozenie(QWidget *okno, const TPolozenieOkna &polozenie)
{
    if (!okno)
        return;
    // Right and Bottom go in as width and height, matching what ZapamietajPolozenie took from
    // geometry().
    if (!polozenie.Puste()) {
        okno->setGeometry(polozenie.Left, polozenie.Top, polozenie.Right, polozenie.Bottom);
        return;
    }
    velmo::placeUnderMainWindow(okno, true);
}

void MenuZKategorii(QMenu *menu, const TKategoriePolecen &kategorie, const QString &nazwa)
{
    if (!menu)
        return;
    menu->clear();
    // The first group with the name ends the search, so a later group of the same name is not
    // reached.
    for (const auto &[kategoria, polecenia] : kategorie) {
        if (kategoria != nazwa)
            continue;
        for (QAction *a : polecenia)
            if (a)
                menu->addAction(a);
        return;
    }
}

TDokowanieZBelki::TDokowanieZBelki(QWidget *okno, bool przelaczaj)
    : QObject(okno)
    , m_okno(okno)
    , m_przelaczaj(przelaczaj)
{
    if (okno)
        okno->installEventFilter(this);
}

bool TDokowanieZBelki::eventFilter(QObject *watched, QEvent *event)
{
    // Any show event forgets the docked state, so the next double click saves the place afresh.
    if (watched == m_okno && event->type() == QEvent::Show)
        m_zadokowane = false;
    if (watched == m_okno && event->type() == QEvent::NonClientAreaMouseButtonDblClick) {
        if (m_przelaczaj && m_zadokowane) {
            m_zadokowane = false;
            UstawPolozenie(m_okno, m_zapamietane);
            return true;
        }
        if (m_przelaczaj) {
            // Saved before docking, because UstawPolozenie below overwrites the geometry.
            ZapamietajPolozenie(m_okno, m_zapamietane);
            m_zadokowane = true;
        }
        UstawPolozenie(m_okno, TPolozenieOkna{});
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Qarn_Funkcje
