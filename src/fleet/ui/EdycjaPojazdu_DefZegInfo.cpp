#include "fleet/ui/EdycjaPojazdu_DefZegInfo.h"

#include "events/CacheDanychB.h"
#include "server/WarstwaBaz.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace velmo::flota;

TOEdycjaPojazdu_DefZegInfo::TOEdycjaPojazdu_DefZegInfo(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Konfiguracja pól informacyjnych"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *gPozycje = new QGroupBox(QStringLiteral("Pozycja"), this);
    auto *lp = new QVBoxLayout(gPozycje);
    auto *grupaPozycji = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        Pozycje[std::size_t(i)] = new QRadioButton(QStringLiteral("Pozycja %1").arg(i + 1), gPozycje);
        grupaPozycji->addButton(Pozycje[std::size_t(i)], i);
        lp->addWidget(Pozycje[std::size_t(i)]);
        connect(Pozycje[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { PozycjaClick(i); });
    }
    lp->addStretch(1);

    auto *gWybory = new QGroupBox(QStringLiteral("Wyświetlana wartość"), this);
    auto *lw = new QGridLayout(gWybory);
    lw->setHorizontalSpacing(18);
    auto *grupaWyborow = new QButtonGroup(this);
    constexpr int kWierszy = (kLiczbaWyborowPola + 1) / 2;
    for (int k = 0; k < kLiczbaWyborowPola; ++k) {
        auto *b = new QRadioButton(NazwaWyboruPola(k), gWybory);
        b->setToolTip(PodpowiedzWyboruPola(k));
        grupaWyborow->addButton(b, k);
        lw->addWidget(b, k % kWierszy, k / kWierszy);
        Wybory[std::size_t(k)] = b;
    }

    bUstalInnym = new QPushButton(QStringLiteral("Ustal innym"), this);
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    bOK->setDefault(true);
    connect(bUstalInnym, &QPushButton::clicked, this, &TOEdycjaPojazdu_DefZegInfo::UstalInnymClick);
    connect(bOK, &QPushButton::clicked, this, &TOEdycjaPojazdu_DefZegInfo::OKClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);

    auto *gora = new QHBoxLayout;
    gora->addWidget(gPozycje);
    gora->addWidget(gWybory, 1);
    auto *dol = new QHBoxLayout;
    dol->addWidget(bUstalInnym);
    dol->addStretch(1);
    dol->addWidget(bOK);
    dol->addWidget(bAnuluj);
    auto *l = new QVBoxLayout(this);
    l->addLayout(gora);
    l->addLayout(dol);

    prawoEdycji = [] { return velmo::CzyFunkcjaAktywna(51); };
    wybierzPojazdy = [] {
        std::vector<std::int32_t> ids;
        if (!OWyborPojazdow2)
            return ids;
        OWyborPojazdow2->WyczyscWybor();
        if (!OWyborPojazdow2->WybierzWiele())
            return ids;
        for (const velmo::TRekWybranyPojazd &p : OWyborPojazdow2->Dane.Wybrane)
            ids.push_back(p.IdPojazdu);
        return ids;
    };
}

void TOEdycjaPojazdu_DefZegInfo::Przygotuj(const TPolaInformacyjne &kody)
{
    Kody = kody;
    Wynik = 0;
    const bool prawo = prawoEdycji && prawoEdycji();
    for (QRadioButton *b : Wybory)
        b->setEnabled(prawo);
    bUstalInnym->setEnabled(prawo);
    // Position 1 is shown chosen, so it is the one a changed choice goes to: a choice changed
    // before any position was clicked is not lost at "OK" or at the next position.
    m_biezaca = -1;
    Pozycje[0]->setChecked(true);
    Pozycje[0]->setFocus();
    PozycjaClick(0);
}

void TOEdycjaPojazdu_DefZegInfo::zapiszBiezaca()
{
    if (m_biezaca < 0 || m_biezaca > 3)
        return;
    for (int k = 0; k < kLiczbaWyborowPola; ++k)
        if (Wybory[std::size_t(k)]->isChecked()) {
            Kody[std::size_t(m_biezaca)] = std::uint8_t(k);
            return;
        }
}

void TOEdycjaPojazdu_DefZegInfo::PozycjaClick(int pozycja)
{
    if (pozycja < 0 || pozycja > 3)
        return;
    zapiszBiezaca();
    Pozycje[std::size_t(pozycja)]->setChecked(true);
    const int kod = Kody[std::size_t(pozycja)];
    if (kod >= 0 && kod < kLiczbaWyborowPola)
        Wybory[std::size_t(kod)]->setChecked(true);
    m_biezaca = pozycja;
}

void TOEdycjaPojazdu_DefZegInfo::OKClick()
{
    if (prawoEdycji && prawoEdycji()) {
        zapiszBiezaca();
        Wynik = 1;
    }
    accept();
}

void TOEdycjaPojazdu_DefZegInfo::UstalInnymClick()
{
    zapiszBiezaca();
    const std::vector<std::int32_t> ids = wybierzPojazdy ? wybierzPojazdy() : std::vector<std::int32_t>{};
    if (ids.empty() || !OWarstwaBaz)
        return;
    UstalPolaInnym(ids, Kody, *OWarstwaBaz, OCacheDanychB, folderUstawien);
}
