/*
 * Edits the parameters of one template, which the caller puts into Parametry before the dialog is
 * shown. FormShow copies them into the controls and bOKClick reads them back and sets
 * Zaakceptowano, which the caller checks after exec. Colours take another path: a double-click on
 * a swatch goes through eventFilter to KolorDblClick, which writes into Parametry at once. A
 * cancelled dialog can therefore hold changed colours, so the caller should use Parametry only
 * when Zaakceptowano is true. The eight swatches share one numbering, 0 to 3 for the style classes
 * and 4 to 7 for the economy classes.
 */
#include "ecodriving/ui/style/StyleJazdySzablonyParams.h"

#include "core/RoboczeBitmapy.h"
#include "ecodriving/style/SzablonyStyliPojazdow.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using StyleL = TOStyleJazdySzablonyPojazdyLogika;

namespace {

constexpr int kSjpSzerokoscLiczby = 56;

// The edit has no validator, so any text can be typed; sjpCalkowita sorts out what is not a number
// when OK is pressed.
QLineEdit *sjpLiczba(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setFixedWidth(kSjpSzerokoscLiczby);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLineEdit *sjpNazwa(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setMaxLength(TOBXML_SzablonySJ::kDlugoscNazwyKlasy);
    e->setMinimumWidth(150);
    return e;
}

QLabel *sjpEtykieta(const char *text, QWidget *parent)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

// An integer edit's value, 0 for unreadable text.
std::int32_t sjpCalkowita(const QLineEdit *e)
{
    bool ok = false;
    // " 12 " gives 12, while an empty text, "1,5" or a number too large for int gives 0.
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

TOStyleJazdySzablonyParams::TOStyleJazdySzablonyParams(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOStyleJazdySzablonyParams"));
    setWindowTitle(QStringLiteral("Parametry szablonu stylu jazdy"));
    setModal(true);
    // Kept in a replaceable function, so the choice of a colour can be made without opening a
    // dialog. The default returns an invalid colour when the user cancels.
    wybierzKolor = [this](const QColor &start) {
        return QColorDialog::getColor(start, this);
    };
    utworzKontrolki();
}

TOStyleJazdySzablonyParams::~TOStyleJazdySzablonyParams() = default;

void TOStyleJazdySzablonyParams::utworzKontrolki()
{
    auto *body = new QVBoxLayout(this);
    body->setContentsMargins(10, 10, 10, 10);
    body->setSpacing(8);
    auto *kolumny = new QHBoxLayout();
    kolumny->setSpacing(10);
    auto *lewa = new QVBoxLayout();
    auto *prawa = new QVBoxLayout();
    kolumny->addLayout(lewa, 0);
    kolumny->addLayout(prawa, 1);
    body->addLayout(kolumny);

    // engine-speed classes
    auto *gObroty = new QGroupBox(QStringLiteral("Punktacja obrotów: "), this);
    auto *lo = new QGridLayout(gObroty);
    const char *const klasy[] = {"1% Alarmowych = ", "1% Wysokich =", "1% Optymalnych =",
                                 "1% Niskich =", "1% Jałowych ="};
    // Paired with the labels above by index, so both arrays must keep the same order. The pointers
    // to the members let the loop create each edit and store it in its field.
    QLineEdit **edycjeObrotow[] = {&eAgrRpmAl, &eAgrRpmWys, &eAgrRpmOpt, &eAgrRpmNis, &eAgrRpmJal};
    for (int i = 0; i < 5; ++i) {
        *edycjeObrotow[i] = sjpLiczba(gObroty);
        lo->addWidget(sjpEtykieta(klasy[i], gObroty), i, 0);
        lo->addWidget(*edycjeObrotow[i], i, 1);
        lo->addWidget(sjpEtykieta("pkt.", gObroty), i, 2);
    }
    lo->setColumnStretch(3, 1);
    lewa->addWidget(gObroty);

    // events in the normalised interval
    auto *gPrzedzial = new QGroupBox(QStringLiteral("Punktacja w unormowanym przedziale czasowym: "), this);
    auto *lp = new QGridLayout(gPrzedzial);
    eAgrHamowCzas = sjpLiczba(gPrzedzial);
    auto *czas = new QHBoxLayout();
    czas->addWidget(sjpEtykieta("Unormowany przedział czasowy:", gPrzedzial));
    czas->addWidget(eAgrHamowCzas);
    czas->addWidget(sjpEtykieta("minut", gPrzedzial));
    czas->addStretch(1);
    lp->addLayout(czas, 0, 0, 1, 5);
    // Kinds 1 to 6 go to list positions 0 to 5. FormShow and bOKClick rely on this shift by one,
    // so an entry must not be inserted or sorted here alone.
    QStringList rodzaje;
    for (int k = 1; k <= 6; ++k)
        rodzaje << TOBXML_SzablonySJ::OpisZdarzenia(k);
    // Row 0 of the grid holds the interval, so the four events take rows 1 to 4 and the speeding
    // points row 5.
    for (int i = 0; i < 4; ++i) {
        ComboBox[std::size_t(i)] = new QComboBox(gPrzedzial);
        ComboBox[std::size_t(i)]->setObjectName(QStringLiteral("ComboBox%1").arg(i + 1));
        ComboBox[std::size_t(i)]->addItems(rodzaje);
        ePunktyZdarzen[std::size_t(i)] = sjpLiczba(gPrzedzial);
        lp->addWidget(sjpEtykieta("Ilość", gPrzedzial), i + 1, 0);
        lp->addWidget(ComboBox[std::size_t(i)], i + 1, 1);
        lp->addWidget(sjpEtykieta("w przedziale czasowym", gPrzedzial), i + 1, 2);
        lp->addWidget(ePunktyZdarzen[std::size_t(i)], i + 1, 3);
        lp->addWidget(sjpEtykieta("pkt.", gPrzedzial), i + 1, 4);
    }
    eAgrMaxV = sjpLiczba(gPrzedzial);
    lp->addWidget(sjpEtykieta("Ilość przekroczeń prędkości:", gPrzedzial), 5, 0, 1, 3,
                  Qt::AlignRight);
    lp->addWidget(eAgrMaxV, 5, 3);
    lp->addWidget(sjpEtykieta("pkt.", gPrzedzial), 5, 4);
    lewa->addWidget(gPrzedzial);
    lewa->addStretch(1);

    // the style classes and the economy classes: the last class of each has no threshold
    auto probka = [this](QWidget *parent) {
        auto *l = new QLabel(parent);
        // The fixed size also sets the size of the image that pomalujProbki draws, so it does not
        // depend on the layout having run.
        l->setFixedSize(40, 20);
        l->setToolTip(QStringLiteral("Dwukrotne kliknięcie zmienia kolor"));
        // QLabel has no double-click signal, so the dialog watches the label's events itself.
        l->installEventFilter(this);
        return l;
    };
    auto *gWynik = new QGroupBox(QStringLiteral("Wynik punktacji: "), this);
    auto *lw = new QGridLayout(gWynik);
    for (int i = 0; i < 4; ++i) {
        eNazwa[std::size_t(i)] = sjpNazwa(gWynik);
        iKolor[std::size_t(i)] = probka(gWynik);
        // The last class takes everything below the third threshold and gets no edit of its own.
        // FormShow and bOKClick repeat the i < 3 test for this reason.
        if (i < 3) {
            eSum[std::size_t(i)] = sjpLiczba(gWynik);
            lw->addWidget(sjpEtykieta("Powyżej", gWynik), i, 0);
            lw->addWidget(eSum[std::size_t(i)], i, 1);
            lw->addWidget(sjpEtykieta("pkt.", gWynik), i, 2);
        } else {
            lw->addWidget(sjpEtykieta("Niższa suma punktów", gWynik), i, 0, 1, 3);
        }
        lw->addWidget(eNazwa[std::size_t(i)], i, 3);
        lw->addWidget(iKolor[std::size_t(i)], i, 4);
    }
    lw->setColumnStretch(3, 1);
    prawa->addWidget(gWynik);

    auto *gPaliwo = new QGroupBox(QStringLiteral("Punktacja paliwa (ekonomika): "), this);
    auto *lf = new QGridLayout(gPaliwo);
    // Built like the style classes, with the same missing fourth edit, but these thresholds are
    // converted by the logic's own text functions and not by sjpCalkowita.
    for (int i = 0; i < 4; ++i) {
        eEkonN[std::size_t(i)] = sjpNazwa(gPaliwo);
        ekoKol[std::size_t(i)] = probka(gPaliwo);
        if (i < 3) {
            eEkonL[std::size_t(i)] = sjpLiczba(gPaliwo);
            lf->addWidget(sjpEtykieta("Powyżej", gPaliwo), i, 0);
            lf->addWidget(eEkonL[std::size_t(i)], i, 1);
            lf->addWidget(sjpEtykieta("L w stosunku do normy", gPaliwo), i, 2);
        } else {
            lf->addWidget(sjpEtykieta("Poniżej", gPaliwo), i, 0, 1, 3);
        }
        lf->addWidget(eEkonN[std::size_t(i)], i, 3);
        lf->addWidget(ekoKol[std::size_t(i)], i, 4);
    }
    lf->setColumnStretch(3, 1);
    prawa->addWidget(gPaliwo);
    prawa->addStretch(1);

    auto *przyciski = new QDialogButtonBox(this);
    QPushButton *bOK = przyciski->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton *bAnuluj = przyciski->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    bOK->setDefault(true);
    connect(bOK, &QPushButton::clicked, this, &TOStyleJazdySzablonyParams::bOKClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    body->addWidget(przyciski);
}

void TOStyleJazdySzablonyParams::showEvent(QShowEvent *event)
{
    // Loading is skipped for spontaneous events; otherwise restoring a minimised dialog would
    // overwrite what the user had typed with the old parameters.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TOStyleJazdySzablonyParams::FormShow()
{
    const TParametrySJ &p = Parametry;
    eAgrRpmAl->setText(QString::number(p.PunktyAlarm));
    eAgrRpmWys->setText(QString::number(p.PunktyWysokie));
    eAgrRpmOpt->setText(QString::number(p.PunktyOptymalne));
    eAgrRpmNis->setText(QString::number(p.PunktyNiskie));
    eAgrRpmJal->setText(QString::number(p.PunktyJalowe));
    eAgrHamowCzas->setText(QString::number(p.Interwal));
    eAgrMaxV->setText(QString::number(p.PunktyPredkosc));
    for (std::size_t i = 0; i < 4; ++i) {
        const std::int32_t rodzaj = p.Zdarzenia[i].Rodzaj;
        // Kind 3 selects position 2. Kind 0, or one beyond the list such as 7, selects nothing.
        ComboBox[i]->setCurrentIndex(rodzaj > 0 && rodzaj <= ComboBox[i]->count() ? rodzaj - 1 : -1);
        ePunktyZdarzen[i]->setText(QString::number(p.Zdarzenia[i].Punkty));
        eNazwa[i]->setText(p.Style[i].Nazwa);
        eEkonN[i]->setText(p.Ekonomia[i].Nazwa);
        if (i < 3) {
            eSum[i]->setText(QString::number(p.Style[i].Prog));
            eEkonL[i]->setText(StyleL::ProgEkonomiiNaTekst(p.Ekonomia[i].Prog));
        }
    }
    pomalujProbki();
    // Cleared at each load, so an OK from an earlier showing does not count for this one.
    Zaakceptowano = false;
}

void TOStyleJazdySzablonyParams::bOKClick()
{
    TParametrySJ &p = Parametry;
    p.PunktyAlarm = sjpCalkowita(eAgrRpmAl);
    p.PunktyWysokie = sjpCalkowita(eAgrRpmWys);
    p.PunktyOptymalne = sjpCalkowita(eAgrRpmOpt);
    p.PunktyNiskie = sjpCalkowita(eAgrRpmNis);
    p.PunktyJalowe = sjpCalkowita(eAgrRpmJal);
    p.Interwal = sjpCalkowita(eAgrHamowCzas);
    p.PunktyPredkosc = sjpCalkowita(eAgrMaxV);
    // The reverse of the loop in FormShow. Position 2 becomes kind 3 again, but a kind that the
    // list could not show comes back as 0 unless the user picks one.
    for (std::size_t i = 0; i < 4; ++i) {
        p.Zdarzenia[i].Rodzaj = ComboBox[i]->currentIndex() + 1; // 0 when nothing is chosen
        p.Zdarzenia[i].Punkty = sjpCalkowita(ePunktyZdarzen[i]);
        p.Style[i].Nazwa = eNazwa[i]->text().left(TOBXML_SzablonySJ::kDlugoscNazwyKlasy);
        p.Ekonomia[i].Nazwa = eEkonN[i]->text().left(TOBXML_SzablonySJ::kDlugoscNazwyKlasy);
        // The threshold of the fourth class is left in Parametry as the caller supplied it.
        if (i < 3) {
            p.Style[i].Prog = sjpCalkowita(eSum[i]);
            p.Ekonomia[i].Prog = StyleL::TekstNaProgEkonomii(eEkonL[i]->text());
        }
    }
    // Set before accept, which ends exec and returns to the caller that reads the flag.
    Zaakceptowano = true;
    accept();
}

// Returns a reference, so the same method serves for reading and for storing a colour. Swatch 5,
// for example, is Ekonomia[1]. The index is not checked here; callers keep it within 0 to 7.
velmo::TColor &TOStyleJazdySzablonyParams::kolorProbki(int i)
{
    return i < 4 ? Parametry.Style[std::size_t(i)].Kolor : Parametry.Ekonomia[std::size_t(i - 4)].Kolor;
}

QLabel *TOStyleJazdySzablonyParams::probka(int i) const
{
    // Must split the numbers in the same way as kolorProbki, or a swatch would show and change the
    // colour of another class.
    return i < 4 ? iKolor[std::size_t(i)] : ekoKol[std::size_t(i - 4)];
}

void TOStyleJazdySzablonyParams::pomalujProbki()
{
    // Repaints all eight from Parametry, both after loading and after a single change, so no
    // swatch needs tracking.
    for (int i = 0; i < 8; ++i) {
        QLabel *l = probka(i);
        QImage obraz(l->size(), QImage::Format_RGB32);
        Robocze::ProbkaKoloru(obraz, kolorProbki(i));
        l->setPixmap(QPixmap::fromImage(obraz));
    }
}

void TOStyleJazdySzablonyParams::KolorDblClick(int i)
{
    // An index out of range or an empty wybierzKolor leaves everything as it is.
    if (i < 0 || i >= 8 || !wybierzKolor)
        return;
    const QColor c = wybierzKolor(velmo::toQColor(kolorProbki(i)));
    // An invalid colour means that the choice was cancelled, so the old one stays.
    if (!c.isValid())
        return;
    // Stored without waiting for OK; Anuluj does not put the old colour back.
    kolorProbki(i) = velmo::fromQColor(c);
    pomalujProbki();
}

bool TOStyleJazdySzablonyParams::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 8; ++i) {
            // Only a double-click on one of the swatches is consumed; every other event goes on to
            // QDialog.
            if (watched == probka(i)) {
                KolorDblClick(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
