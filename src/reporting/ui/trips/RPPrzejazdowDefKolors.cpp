/*
 * Lets the user choose a background colour for each row kind of the trips report and keeps the
 * choice in a file. Rekord holds the colours in force, m_kolory the working copy behind the
 * swatches. FormShow copies the record into the working copy, SwatchClick changes only that copy,
 * and OK copies it back and saves. The constructor loads the record before it first fills the
 * swatches; after that each showing fills them again.
 */
#include "reporting/ui/trips/RPPrzejazdowDefKolors.h"

#include "core/PomoceVL.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "reporting/ui/output/OknoParKolorow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TORPPrzejazdowDefKolors *ORPPrzejazdowDefKolors = nullptr;

TORPPrzejazdowDefKolors::TORPPrzejazdowDefKolors(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ORPPrzejazdowDefKolors"));
    PomoceVL::Slownik s;
    PomoceVL::SlownikWczytaj(s, QStringLiteral("RaportPrzejazdowOpcjeKol.txt"));
    setWindowTitle(PomoceVL::SlownikTekstLub(s, "TytulOkna", "Kolory raportu"));
    // An empty result means no colour was chosen, and SwatchClick then changes nothing.
    WybierzKolor = [this](velmo::TColor teraz) { return velmo::chooseColour(this, teraz); };
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);
    auto *siatka = new QGridLayout;
    siatka->setHorizontalSpacing(10);
    siatka->setVerticalSpacing(6);
    // The order here is the slot order of the record's colours: the entry at index 4, lUlica,
    // shows and edits colour 4, whatever the number in its swatch name.
    struct Wiersz
    {
        const char *klucz, *etykieta, *swatch;
    } const wiersze[TRekKoloryRPPrzejazdow::kLiczba] = {
            {"lJazda", "Jazda:", "im1"},        {"lPostoj", "Postój:", "im2"},
            {"lZatrz", "Zatrzymanie:", "im12"}, {"lObszar", "Obszar:", "im3"},
            {"lUlica", "Ulica:", "im20"},       {"lTank", "Tankowanie:", "im101"},
            {"lUbyt", "Ubytek:", "im102"},      {"lObsz", "Pobyt w obszarze:", "im152"}};
    for (int i = 0; i < TRekKoloryRPPrzejazdow::kLiczba; ++i) {
        siatka->addWidget(new QLabel(PomoceVL::SlownikTekstLub(s, wiersze[i].klucz, wiersze[i].etykieta), this), i, 0);
        auto *sw = new TKolorSwatch(this);
        sw->setObjectName(QString::fromLatin1(wiersze[i].swatch));
        sw->setFixedSize(40, 18);
        siatka->addWidget(sw, i, 1);
        Swatche[std::size_t(i)] = sw;
        connect(sw, &TKolorSwatch::clicked, this, [this, i] { SwatchClick(i); });
    }
    lay->addLayout(siatka);
    bDomysl = velmo::dialogButton(PomoceVL::SlownikTekstLub(s, "bDomysl", "Domyślne"), this);
    bDomysl->setObjectName(QStringLiteral("bDomysl"));
    Button1 = velmo::dialogButton(PomoceVL::TekstGlobalnyLub("butOK", "OK"), this, true);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = velmo::dialogButton(PomoceVL::TekstGlobalnyLub("butCancel", "Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    lay->addLayout(velmo::buttonRow({bDomysl, Button1, Button2}));
    connect(bDomysl, &QPushButton::clicked, this, [this] { bDomyslClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // creation: the record from its file
    Rekord.Wczytaj();
    FormShow();
    Robocze::UstawGradientyFormy(this);
    // Only the first instance claims the global; the destructor gives it up only if it still
    // points to the object being destroyed.
    if (!ORPPrzejazdowDefKolors)
        ORPPrzejazdowDefKolors = this;
}

TORPPrzejazdowDefKolors::~TORPPrzejazdowDefKolors()
{
    if (ORPPrzejazdowDefKolors == this)
        ORPPrzejazdowDefKolors = nullptr;
}

// Refilling from the record drops swatch changes left over from a run closed with Cancel.
void TORPPrzejazdowDefKolors::showEvent(QShowEvent *e)
{
    FormShow();
    QDialog::showEvent(e);
}

void TORPPrzejazdowDefKolors::FormShow()
{
    m_kolory = Rekord.Kolory;
    for (int i = 0; i < TRekKoloryRPPrzejazdow::kLiczba; ++i)
        Swatche[std::size_t(i)]->setColour(m_kolory[std::size_t(i)]);
}

void TORPPrzejazdowDefKolors::SwatchClick(int slot)
{
    if (!WybierzKolor)
        return;
    if (const auto c = WybierzKolor(m_kolory[std::size_t(slot)])) {
        m_kolory[std::size_t(slot)] = *c;
        Swatche[std::size_t(slot)]->setColour(*c);
    }
}

void TORPPrzejazdowDefKolors::Button1Click()
{
    Rekord.Kolory = m_kolory;
    // a failed write leaves the file as it was; the colours chosen stay in use
    Rekord.Zapisz();
    accept();
}

// Unlike a swatch change, the defaults go into the record and the file at once, so Cancel
// afterwards does not bring the earlier colours back. The record must be set before FormShow,
// which copies from it.
void TORPPrzejazdowDefKolors::bDomyslClick()
{
    Rekord.Kolory = TRekKoloryRPPrzejazdow::Domyslne();
    FormShow();
    Rekord.Zapisz();
}
