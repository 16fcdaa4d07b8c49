/*
 * Edits the thresholds and class names of the driving style report on a drawn percentage scale.
 * Konfiguracja holds the values, and an OptionForm carries them to and from the edits as texts
 * keyed by the edits' object names. Showing the dialog loads the configuration and fills the
 * edits; OK reads them back, shows the result and saves it. The object names given in the
 * constructor must therefore match the keys that Konfiguracja uses.
 */
#include "ecodriving/ui/rpmstyle/KonfiguracjaAnalizyObr.h"

#include "core/PomoceVL.h"
#include "platform/UiServices.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

using namespace KonfiguracjaAnalizyObr;

namespace {

constexpr int kKaoY = 16, kKaoH = 22, kKaoEdycja = 36, kKaoSzerokosc = 760, kKaoMargines = 12;

// The scale is laid out from left to right, each piece after the one before.
struct KaoKursor
{
    QWidget *parent;
    int x = kKaoMargines;

    QLabel *etykieta(const QString &text, int w, Qt::Alignment a = Qt::AlignCenter)
    {
        auto *l = new QLabel(text, parent);
        l->setGeometry(x, kKaoY, w, kKaoH);
        l->setAlignment(a);
        // Moves past the piece plus a gap of 2: the first edit covers 12 to 48, so the next label
        // starts at 50.
        x += w + 2;
        return l;
    }
    QLineEdit *edycja(const char *name)
    {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, kKaoY, kKaoEdycja, kKaoH);
        e->setAlignment(Qt::AlignRight);
        x += kKaoEdycja + 2;
        return e;
    }
};

// The box spans from od to doX, in the row under the scale; typing stops at the length the
// configuration allows for a name.
QLineEdit *kaoNazwa(QWidget *parent, const char *name, int od, int doX)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(od, kKaoY + kKaoH + 12, doX - od, kKaoH);
    e->setMaxLength(TRekKonfR3::kNazwa);
    return e;
}

// A thin upright panel under the middle of a threshold edit, parting two names.
int kaoPanel(QWidget *parent, const QLineEdit *prog)
{
    // The middle is returned too, as the name boxes on both sides are measured from it.
    const int srodek = prog->x() + prog->width() / 2;
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(srodek - 1, kKaoY + kKaoH + 2, 3, kKaoH + 16);
    return srodek;
}

} // namespace

TOKonfiguracjaAnalizyObr::TOKonfiguracjaAnalizyObr(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOKonfiguracjaAnalizyObr"));
    setWindowTitle(QStringLiteral("Opcje raportu stylu jazdy"));
    setModal(true);
    setFixedSize(kKaoSzerokosc, 124);

    // the scale: 100 %  > Wysokie > [class 1] %  > Wysokie > [class 2] % > .... > Niskie > [low] %
    KaoKursor k{this};
    e100 = k.edycja("e100");
    e100->setText(QStringLiteral("100"));
    // The fixed upper end of the scale: it is disabled, and Pobierz does not read it.
    e100->setEnabled(false);
    k.etykieta(QStringLiteral("%  >"), 34);
    lWysokie1 = k.etykieta(QStringLiteral("Wysokie"), 60);
    k.etykieta(QStringLiteral(">"), 12);
    eWar1 = k.edycja(kEdycjaProg1);
    k.etykieta(QStringLiteral("%  >"), 34);
    lWysokie2 = k.etykieta(QStringLiteral("Wysokie"), 60);
    k.etykieta(QStringLiteral(">"), 12);
    eWar2 = k.edycja(kEdycjaProg2);
    k.etykieta(QStringLiteral("% >"), 28);
    lKropki = k.etykieta(QStringLiteral("...................."), 110);
    k.etykieta(QStringLiteral(">"), 12);
    lNiskie = k.etykieta(QStringLiteral("Niskie"), 50);
    k.etykieta(QStringLiteral(">"), 12);
    eWar3 = k.edycja(kEdycjaProgNiski);
    k.etykieta(QStringLiteral("%"), 16, Qt::AlignVCenter | Qt::AlignLeft);

    // the names under the scale, parted at the thresholds: class 1, 2, 4, 3 from left to right
    const int p1 = kaoPanel(this, eWar1), p2 = kaoPanel(this, eWar2), p3 = kaoPanel(this, eWar3);
    eWar1S = kaoNazwa(this, kEdycjeNazw[0], kKaoMargines, p1 - 6);
    eWar2S = kaoNazwa(this, kEdycjeNazw[1], p1 + 6, p2 - 6);
    // Index 3 stands before index 2 on screen: the index follows the class number, not the
    // position, so swapping them would store the names under the wrong classes.
    eWar4S = kaoNazwa(this, kEdycjeNazw[3], p2 + 6, p3 - 6);
    eWar3S = kaoNazwa(this, kEdycjeNazw[2], p3 + 6, kKaoSzerokosc - kKaoMargines);

    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setGeometry(kKaoSzerokosc - kKaoMargines - 2 * 88 - 6, 86, 88, 27);
    bOK->setDefault(true);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    bAnuluj->setGeometry(kKaoSzerokosc - kKaoMargines - 88, 86, 88, 27);
    connect(bOK, &QPushButton::clicked, this, &TOKonfiguracjaAnalizyObr::Button1Click);
    connect(bAnuluj, &QPushButton::clicked, this, &TOKonfiguracjaAnalizyObr::Button2Click);

    // Gives Konfiguracja defined values before the first show loads the stored ones.
    Konfiguracja.UstawDomyslne();
}

// Finds an edit by its object name; the result is null when there is none.
QLineEdit *TOKonfiguracjaAnalizyObr::edycja(const char *nazwa) const
{
    return findChild<QLineEdit *>(QString::fromLatin1(nazwa));
}

void TOKonfiguracjaAnalizyObr::UstawNazwyDomyslne(const PomoceVL::Slownik &slownik)
{
    // Keys and default names are paired by index. Only Konfiguracja changes here; the edits follow
    // at the next Pokaz.
    for (std::size_t i = 0; i < kKluczeNazw.size(); ++i)
        Konfiguracja.NazwyDomyslne[i]
                = PomoceVL::SlownikTekst(slownik, QString::fromLatin1(kKluczeNazw[i]));
}

void TOKonfiguracjaAnalizyObr::UstawTeksty(const PomoceVL::Slownik &slownik)
{
    const auto t = [&slownik](const char *key) {
        return PomoceVL::SlownikTekst(slownik, QString::fromLatin1(key));
    };
    setWindowTitle(t("op1tyt"));
    lWysokie1->setText(t("op1lab1"));
    // Both labels take the same dictionary key, so they always read alike.
    lWysokie2->setText(t("op1lab1"));
    lKropki->setText(t("op1lab2"));
    lNiskie->setText(t("op1lab3"));
    bOK->setText(t("op1but1"));
    bAnuluj->setText(t("op1but2"));
}

void TOKonfiguracjaAnalizyObr::Pokaz()
{
    velmo::OptionForm f;
    Konfiguracja.Pokaz(f);
    // A key without an edit of that name is skipped.
    for (auto it = f.teksty.cbegin(); it != f.teksty.cend(); ++it)
        if (QLineEdit *e = edycja(it.key().toLatin1().constData()))
            e->setText(it.value());
}

void TOKonfiguracjaAnalizyObr::Pobierz()
{
    velmo::OptionForm f;
    // The lookups are not tested for null, so every name listed here needs an edit made in the
    // constructor.
    for (const char *n : {kEdycjaProg1, kEdycjaProg2, kEdycjaProgNiski})
        f.teksty.insert(QString::fromLatin1(n), edycja(n)->text());
    for (const char *n : kEdycjeNazw)
        f.teksty.insert(QString::fromLatin1(n), edycja(n)->text());
    Konfiguracja.Pobierz(f);
}

void TOKonfiguracjaAnalizyObr::showEvent(QShowEvent *event)
{
    // FormShow
    Konfiguracja.Wczytaj();
    Pokaz();
    QDialog::showEvent(event);
}

void TOKonfiguracjaAnalizyObr::Button1Click()
{
    Pobierz();
    // Fills the edits again from Konfiguracja, so they show the values as it took them over, not
    // as they were typed.
    Pokaz();
    // A failed save is only signalled by a beep; the dialog still closes as accepted, with the new
    // values in Konfiguracja.
    if (!Konfiguracja.Zapisz())
        velmo::ui().beep();
    accept();
}

void TOKonfiguracjaAnalizyObr::Button2Click()
{
    // Konfiguracja needs no undoing, since typed texts reach it only through Pobierz on OK.
    reject();
}
