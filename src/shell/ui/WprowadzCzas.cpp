#include "shell/ui/WprowadzCzas.h"

#include "shell/WprowadzDateCzas.h"

#include <QLineEdit>

TWprowadzCzas::TWprowadzCzas(QWidget *parent)
    : MaskedField(QStringLiteral("00:00;_"), parent)
{
    setObjectName(QStringLiteral("TWprowadzCzas"));
    resize(48, 26);
    m_edit->setGeometry(0, 1, 46, 24);
    m_edit->setAlignment(Qt::AlignCenter);
}

TWprowadzCzas::~TWprowadzCzas() = default;

void TWprowadzCzas::resizeEvent(QResizeEvent *)
{
    m_edit->setGeometry(0, 1, std::max(46, width() - 2), std::max(20, height() - 2));
}

QString TWprowadzCzas::Tekst() const
{
    QString t = m_edit->displayText();
    t.replace(u'_', u' ');
    return t;
}

void TWprowadzCzas::ustawTekst(const QString &text)
{
    if (text == WprowadzCzas::kPustyCzas)
        m_edit->clear();
    else
        m_edit->setText(text);
}

void TWprowadzCzas::UstawCzas(TDateTime value)
{
    if (value == -1) {
        ustawTekst(WprowadzCzas::kPustyCzas);
        m_wartosc = -1;
        return;
    }
    m_wartosc = value;
    ustawTekst(WprowadzCzas::CzasNaTekst(value));
}

TDateTime TWprowadzCzas::PobierzCzas()
{
    const QString t = Tekst();
    if (t == WprowadzCzas::kPustyCzas) {
        m_wartosc = -1;
        return -1;
    }
    m_wartosc = WprowadzCzas::TekstNaCzas(t);
    return m_wartosc;
}

void TWprowadzCzas::UstawCzasTekst(const QString &text)
{
    if (text == WprowadzCzas::kPustyCzas) {
        ustawTekst(WprowadzCzas::kPustyCzas);
        m_wartosc = -1;
        return;
    }
    m_wartosc = WprowadzCzas::TekstNaCzas(text);
    ustawTekst(WprowadzCzas::CzasNaTekst(m_wartosc));
}

QString TWprowadzCzas::PobierzCzasTekst()
{
    const QString t = Tekst();
    if (t == WprowadzCzas::kPustyCzas)
        return t;
    const QString normal = WprowadzCzas::NormalizujTekst(t);
    m_wartosc = normal == WprowadzCzas::kPustyCzas ? -1 : WprowadzCzas::TekstNaCzas(normal);
    return normal;
}

void TWprowadzCzas::UstawAktywny(bool active)
{
    m_edit->setEnabled(active);
}

void TWprowadzCzas::WyjscieZPola()
{
    const QString normal = WprowadzCzas::NormalizujTekst(Tekst());
    const bool changed = m_zmieniony;
    if (normal != Tekst())
        ustawTekst(normal);
    m_zmieniony = changed;
    m_wartosc = normal == WprowadzCzas::kPustyCzas ? -1 : WprowadzCzas::TekstNaCzas(normal);
    WywolajOnExit();
}
