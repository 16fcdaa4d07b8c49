#include "shell/ui/WprowadzDate.h"

#include "shell/WprowadzDateCzas.h"
#include "shell/ui/Kalendarz.h"
#include "shell/ui/WprowadzCzas.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

#include <cmath>

TWprowadzDate::TWprowadzDate(QWidget *parent)
    : MaskedField(QStringLiteral("00-00-00; "), parent)
    , m_button(new QToolButton(this))
{
    setObjectName(QStringLiteral("TWprowadzDate"));
    resize(92, 26);
    m_edit->setTextMargins(0, 0, 22, 0);
    m_button->setObjectName(QStringLiteral("Przycisk"));
    m_button->setArrowType(Qt::DownArrow);
    m_button->setAutoRaise(true);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::ArrowCursor);
    m_button->setToolTip(QStringLiteral("Kalendarz"));
    teraz = [] {
        return velmo::now();
    };
    connect(m_button, &QToolButton::clicked, this, &TWprowadzDate::PokazKalendarz);
}

TWprowadzDate::~TWprowadzDate() = default;

void TWprowadzDate::resizeEvent(QResizeEvent *)
{
    m_edit->setGeometry(0, 1, width(), std::max(20, height() - 2));
    m_button->setGeometry(width() - 23, 3, 21, m_edit->height() - 4);
}

QString TWprowadzDate::Tekst() const
{
    return m_edit->displayText();
}

void TWprowadzDate::ustawTekst(const QString &text)
{
    if (text == WprowadzDate::kPustaData || text.isEmpty())
        m_edit->clear();
    else
        m_edit->setText(text);
}

void TWprowadzDate::PowiazOkres(TWprowadzDate *od, TWprowadzCzas *odT, TWprowadzDate *do_,
                                TWprowadzCzas *doT)
{
    od->CzasPowiazany = odT;
    od->RodzajDaty = 'p';
    do_->CzasPowiazany = doT;
    for (TWprowadzDate *d : {od, do_}) {
        d->CzasOkresuOd = odT;
        d->CzasOkresuDo = doT;
        d->DataOkresuOd = od;
        d->DataOkresuDo = do_;
    }
}

void TWprowadzDate::UstawDate(TDateTime value)
{
    if (value != -1)
        m_wartosc = value;
    else
        m_wartosc = -1;
    ustawTekst(WprowadzDate::DataNaTekstEdycji(value));
}

TDateTime TWprowadzDate::PobierzDate()
{
    const QString t = Tekst();
    if (t == WprowadzDate::kPustaData)
        return -1;
    m_wartosc = WprowadzDate::TekstEdycjiNaDate(t);
    return m_wartosc;
}

void TWprowadzDate::UstawDateTekst(const QString &text)
{
    m_wartosc = WprowadzDate::TekstEdycjiNaDate(text);
    ustawTekst(WprowadzDate::DataNaTekstEdycji(m_wartosc));
}

QString TWprowadzDate::PobierzDateTekst() const
{
    return WprowadzDate::NormalizujTekst(Tekst());
}

void TWprowadzDate::OdswiezPrzycisk()
{
    m_button->update();
}

void TWprowadzDate::WyjscieZPola()
{
    // leaving the field for its own button: the calendar follows and fires OnExit itself
    if (m_button->rect().contains(m_button->mapFromGlobal(QCursor::pos())) && m_button->isVisible())
        return;
    const TDateTime v = WprowadzDate::TekstEdycjiNaDate(Tekst());
    m_wartosc = v;
    const bool changed = m_zmieniony;
    const QString normal = WprowadzDate::DataNaTekstEdycji(v);
    if (normal != Tekst())
        ustawTekst(normal);
    m_zmieniony = changed;
    WywolajOnExit();
}

bool TWprowadzDate::maOkres() const
{
    return CzasOkresuOd || CzasOkresuDo || DataOkresuOd || DataOkresuDo;
}

void TWprowadzDate::PokazKalendarz()
{
    TOKalendarz kalendarz(window());
    kalendarz.WyczyscDaty();
    kalendarz.DataKrotka = Tekst();
    const QPoint at = mapToGlobal(QPoint(0, 0));
    int left = at.x() - 74;
    if (const QScreen *s = screen())
        left = std::max(left, s->geometry().left());
    kalendarz.move(left, at.y() + 25);
    kalendarz.PokazSzablony(maOkres());
    if (przygotujKalendarz)
        przygotujKalendarz(kalendarz);
    else
        kalendarz.exec();

    ustawTekst(kalendarz.DataKrotka);
    m_wartosc = WprowadzDate::TekstEdycjiNaDate(Tekst());
    const TDateTime now = teraz();
    const TDateTime today = std::floor(now);
    if (kalendarz.Zatwierdzono && kalendarz.WybranoSzablon) {
        const int place = kalendarz.WybranySzablon();
        if (const auto okres = WprowadzDate::OkresSzablonu(place, today)) {
            if (CzasOkresuOd)
                CzasOkresuOd->UstawCzas(0);
            if (CzasOkresuDo)
                CzasOkresuDo->UstawCzas(86399.0 / 86400.0);
            if (okres->od && DataOkresuOd)
                DataOkresuOd->UstawDate(*okres->od);
            if (DataOkresuDo)
                DataOkresuDo->UstawDate(okres->do_);
            if (place == WprowadzDate::kSzablonDzis && CzasPowiazany)
                CzasPowiazany->UstawCzas(RodzajDaty == 'p' ? 0 : now - today);
        }
    } else if (kalendarz.Zatwierdzono && kalendarz.WybranoDzis && CzasPowiazany) {
        CzasPowiazany->UstawCzas(RodzajDaty == 'p' ? 0 : now - today);
    }
    m_edit->setFocus(Qt::OtherFocusReason);
    m_zmieniony = true;
    WywolajOnExit();
}
