/*
 * Holds two date and time pairs as one period and converts between them and day-number values,
 * whose whole part is the day and whose fraction is the time. UstawOkres splits each end over its
 * two fields; Od and Do join them again. The last readable date of each end is kept beside the
 * fields, refreshed when a date field is left, and stands in when its text can't be read.
 */
#include "reporting/ui/common/PolaOkresu.h"

#include "shell/WprowadzDateCzas.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <cmath>

namespace {

// A value set in code keeps its seconds (the field shows hours and minutes) until the user
// changes the text.
TDateTime czasPola(TWprowadzCzas *pole, TDateTime gdyPuste)
{
    // The text still matching the stored value means it was not edited: a field set to 23:59:59
    // shows 23:59, and the stored value gives back the 59 seconds. Subtracting the floor drops any
    // day part.
    if (pole->wartosc() >= 0 && pole->Tekst() == WprowadzCzas::CzasNaTekst(pole->wartosc()))
        return pole->wartosc() - std::floor(pole->wartosc());
    const TDateTime t = pole->PobierzCzas();
    return t < 0 ? gdyPuste : t;
}

} // namespace

TDateTime TPolaOkresu::CzasPola(TWprowadzCzas *pole, TDateTime gdyPuste)
{
    return czasPola(pole, gdyPuste);
}

TPolaOkresu::TPolaOkresu(QWidget *rodzic, QHBoxLayout *lay)
    : QObject(rodzic)
{
    OdD = new TWprowadzDate(rodzic);
    OdD->setObjectName(QStringLiteral("eOdD"));
    OdT = new TWprowadzCzas(rodzic);
    OdT->setObjectName(QStringLiteral("eOdT"));
    DoD = new TWprowadzDate(rodzic);
    DoD->setObjectName(QStringLiteral("eDoD"));
    DoT = new TWprowadzCzas(rodzic);
    DoT->setObjectName(QStringLiteral("eDoT"));
    // one period: the calendar of either date fills all four from a template
    TWprowadzDate::PowiazOkres(OdD, OdT, DoD, DoT);
    // The check waits for the field to be left, so a half-typed date is not replaced under the
    // user's hands.
    connect(OdD, &TWprowadzDate::OnExit, this, [this] { pilnujDaty(OdD, m_ostatniaOd); });
    connect(DoD, &TWprowadzDate::OnExit, this, [this] { pilnujDaty(DoD, m_ostatniaDo); });
    // a whole date and time must stay readable when the bar is narrow
    for (QWidget *d : {static_cast<QWidget *>(OdD), static_cast<QWidget *>(DoD)})
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-31")) + 34);
    for (QWidget *t : {static_cast<QWidget *>(OdT), static_cast<QWidget *>(DoT)})
        t->setMinimumWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("23:59:59")) + 16);
    lay->addWidget(new QLabel(QStringLiteral("Od:"), rodzic));
    lay->addWidget(OdD);
    lay->addWidget(OdT);
    lay->addSpacing(6);
    lay->addWidget(new QLabel(QStringLiteral("Do:"), rodzic));
    lay->addWidget(DoD);
    lay->addWidget(DoT);
}

void TPolaOkresu::pilnujDaty(TWprowadzDate *data, TDateTime &ostatnia)
{
    // A negative date means unreadable text. The remembered day starts at -1, so until a first
    // good date there is nothing to restore and the field stays as typed.
    const TDateTime d = data->PobierzDate();
    if (d >= 0)
        ostatnia = std::floor(d);
    else if (ostatnia >= 0)
        data->UstawDate(ostatnia);
}

void TPolaOkresu::UstawOkres(TDateTime od, TDateTime doKonca)
{
    // The floor is the day and the rest the time: 45000.75 gives day 45000 and time 0.75.
    m_ostatniaOd = std::floor(od);
    m_ostatniaDo = std::floor(doKonca);
    OdD->UstawDate(m_ostatniaOd);
    OdT->UstawCzas(od - m_ostatniaOd);
    DoD->UstawDate(m_ostatniaDo);
    DoT->UstawCzas(doKonca - m_ostatniaDo);
}

TDateTime TPolaOkresu::Od() const
{
    TDateTime d = OdD->PobierzDate();
    if (d < 0)
        d = m_ostatniaOd;
    return std::floor(d) + czasPola(OdT, 0);
}

TDateTime TPolaOkresu::Do() const
{
    TDateTime d = DoD->PobierzDate();
    if (d < 0)
        d = m_ostatniaDo;
    // Without a time the end is 86399/86400 of the day, 23:59:59, so the last day counts nearly
    // whole, while Od starts at 0.
    return std::floor(d) + czasPola(DoT, kKoniecDnia);
}

QPushButton *PrzyciskDatOkresu(QWidget *rodzic, std::function<void()> kopiuj,
                               std::function<void()> wstaw, std::function<bool()> wolny)
{
    auto *b = new QPushButton(QStringLiteral("Daty"), rodzic);
    b->setObjectName(QStringLiteral("bbKopiujWstawDaty"));
    b->setToolTip(QStringLiteral("Kopiuj / wstaw przedział dat"));
    auto *menu = new QMenu(b);
    menu->addAction(QStringLiteral("Kopiuj przedział dat"), b, std::move(kopiuj))
            ->setObjectName(QStringLiteral("Kopiujprzedziadat1"));
    menu->addAction(QStringLiteral("Wstaw przedział dat"), b, std::move(wstaw))
            ->setObjectName(QStringLiteral("Wstawprzedziadat1"));
    // An empty `wolny` lets the menu open on every click; otherwise it is asked anew each time.
    QObject::connect(b, &QPushButton::clicked, b, [menu, wolny = std::move(wolny)] {
        if (!wolny || wolny())
            menu->popup(QCursor::pos());
    });
    return b;
}
