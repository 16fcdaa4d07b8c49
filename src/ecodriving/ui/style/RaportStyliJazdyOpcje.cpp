/*
 * Runs a modal form over a stored options record. Opening, closing and cancelling go through the
 * same loader, which copies the file's record into m_zapisane and from there into the controls. OK
 * takes the opposite path: it builds a fresh record from the controls, writes it and then closes
 * the dialog. Pokaz reports the outcome through m_zaakceptowane, a flag cleared on show and set by
 * OK.
 */
#include "ecodriving/ui/style/RaportStyliJazdyOpcje.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

QLabel *opcjeSJEtykieta(QWidget *parent, const QString &text, int x, int y, int w)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 22);
    return l;
}

std::int32_t opcjeSJLiczba(const QLineEdit *e)
{
    bool ok = false;
    // An empty field, letters, "12,5" or a number too large for an int all make toInt fail, and
    // the default is used instead; " 15 " is trimmed and gives 15.
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? v : TOpcjeStyliJazdy::kDomyslnie;
}

} // namespace

TOEV_StyleJazdyOpcje::TOEV_StyleJazdyOpcje(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Opcje"));
    setModal(true);
    setFixedSize(420, 170);
    opcjeSJEtykieta(this, QStringLiteral("Minimalny czas jazdy:"), 12, 14, 150);
    eMinTJazdy = new QLineEdit(this);
    eMinTJazdy->setGeometry(166, 14, 60, 22);
    opcjeSJEtykieta(this, QStringLiteral("minut"), 232, 14, 60);
    opcjeSJEtykieta(this, QStringLiteral("Minimalny dystans:"), 12, 42, 150);
    eMinDyst = new QLineEdit(this);
    eMinDyst->setGeometry(166, 42, 60, 22);
    opcjeSJEtykieta(this, QStringLiteral("km"), 232, 42, 60);
    cbSzczegWielePoj = new QCheckBox(QStringLiteral("Pokaż szczegóły jazd także dla wielu pojazdów"), this);
    cbSzczegWielePoj->setGeometry(12, 72, 400, 22);
    cbSredZuz = new QCheckBox(
            QStringLiteral("Podaj również średnie zużycie (wymaga pobrania statystyk)"), this);
    cbSredZuz->setGeometry(12, 96, 400, 22);
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setGeometry(226, 132, 88, 27);
    bOK->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    bAnuluj->setGeometry(320, 132, 88, 27);
    connect(bOK, &QPushButton::clicked, this, &TOEV_StyleJazdyOpcje::OKClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    Wczytaj();
}

void TOEV_StyleJazdyOpcje::Wczytaj()
{
    m_zapisane = TOpcjeStyliJazdy::Wczytaj();
    eMinTJazdy->setText(QString::number(m_zapisane.MinCzasJazdy));
    eMinDyst->setText(QString::number(m_zapisane.MinDystans));
    cbSzczegWielePoj->setChecked(m_zapisane.SzczegWielePoj);
    cbSredZuz->setChecked(m_zapisane.SredZuz);
}

bool TOEV_StyleJazdyOpcje::Pokaz()
{
    exec();
    return m_zaakceptowane;
}

void TOEV_StyleJazdyOpcje::OKClick()
{
    TOpcjeStyliJazdy o;
    o.MinCzasJazdy = opcjeSJLiczba(eMinTJazdy);
    o.MinDystans = opcjeSJLiczba(eMinDyst);
    o.SzczegWielePoj = cbSzczegWielePoj->isChecked();
    o.SredZuz = cbSredZuz->isChecked();
    // a failed write keeps the old file whole; the run still uses what the user chose
    const bool zapisane = o.Zapisz();
    m_zaakceptowane = true;
    accept();
    // Must come after accept(), which runs done() and so reloads m_zapisane from the file. Set any
    // earlier, the unsaved choice would be overwritten by the old record.
    if (!zapisane)
        m_zapisane = o;
}

void TOEV_StyleJazdyOpcje::showEvent(QShowEvent *event)
{
    // Clears the result of an earlier showing, so that cancelling a reopened dialog does not
    // return true.
    m_zaakceptowane = false;
    QDialog::showEvent(event);
}

void TOEV_StyleJazdyOpcje::done(int r)
{
    QDialog::done(r);
    Wczytaj();
}
