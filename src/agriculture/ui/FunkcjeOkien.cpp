#include "agriculture/ui/FunkcjeOkien.h"

#include "shell/ui/OGlowneVL.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace Qarn_Funkcje {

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
    for (const auto &[kategoria, polecenia] : kategorie) {
        if (kategoria != nazwa)
            continue;
        for (QAction *a : polecenia)
            if (a)
                menu->addAction(a);
        return;
    }
}

TDokowanieZBelki::TDokowanieZBelki(QWidget *okno)
    : QObject(okno)
    , m_okno(okno)
{
    if (okno)
        okno->installEventFilter(this);
}

bool TDokowanieZBelki::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_okno && event->type() == QEvent::NonClientAreaMouseButtonDblClick) {
        UstawPolozenie(m_okno, TPolozenieOkna{});
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Qarn_Funkcje
