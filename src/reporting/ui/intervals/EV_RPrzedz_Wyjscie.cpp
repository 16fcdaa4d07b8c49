// The interval report window's outputs (PDF, CSV and the printout of the page shown) and the
// entries of the periodic reports; the tables, titles and package files are the logic's
// (reporting/intervals/EV_RPrzedz_Wyjscie).
#include "reporting/intervals/EV_RPrzedz_Wyjscie.h"
#include "core/Logi.h"
#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/ui/intervals/EV_RaportPrzedzialow.h"
#include "reporting/ui/intervals/SiatkaPrzedzialow.h"

#include <QBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace W = EV_RPrzedz_Wyjscie;

namespace {

// Index 1 is the summary tab; every other index, also the -1 of a tab widget without pages, counts
// as the details, so the callers always have a page to work with.
W::Strona stronaOkna(const QTabWidget *strony)
{
    return strony->currentIndex() == 1 ? W::Podsumowanie : W::Szczegoly;
}

} // namespace

// The buttons become children of rodzic and are kept in BitBtn2 to BitBtn4, which the click
// handlers and the constructor's toolbar row rely on. Call it once, while that row is being
// filled, because the buttons land at the row's current end.
void TOEV_RaportPrzedzialow::dodajPrzyciskiWyjscia(QWidget *rodzic, QBoxLayout *rzad)
{
    // the report windows' output buttons: their pictures, the captions as hints
    const auto przycisk = [rodzic](const char *nazwa, const char *ikona, const char *podpis) {
        auto *b = new QToolButton(rodzic);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setText(Robocze::TekstUI(QString::fromUtf8(podpis)));
        b->setToolTip(b->text());
        b->setIcon(QIcon(QStringLiteral(":/icons/rp/%1.svg").arg(QLatin1String(ikona))));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setFixedSize(25, 25);
        return b;
    };
    BitBtn2 = przycisk("BitBtn2", "eksport_pdf", "Eksport do PDF");
    BitBtn3 = przycisk("BitBtn3", "eksport_csv", "Eksport do Excel (CSV)");
    BitBtn4 = przycisk("BitBtn4", "wydruk", "Wydruk bezpośredni");
    rzad->addSpacing(6);
    for (QToolButton *b : {BitBtn2, BitBtn3, BitBtn4})
        rzad->addWidget(b);
    connect(BitBtn2, &QToolButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QToolButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QToolButton::clicked, this, [this] { BitBtn4Click(); });
}

WynikEksportu TOEV_RaportPrzedzialow::BitBtn2Click()
{
    // bWyznacz is disabled from the sending of a request until its data arrive, so its state
    // serves as the busy flag. An output asked for in that time ends as cancelled and no file is
    // started.
    if (!bWyznacz->isEnabled())
        return WynikEksportu::Anulowany;
    const W::Strona s = stronaOkna(pp1);
    TODrukPDF druk;
    return W::EksportPDF(s == W::Szczegoly ? W::TabelaSzczegolow(Linie, Ekran->JedenPojazd())
                                           : W::TabelaPodsumowania(Podsumowanie),
                         W::TytulyPDF(s, ePojazd->text(), Od(), Do()), druk);
}

WynikEksportu TOEV_RaportPrzedzialow::BitBtn3Click()
{
    if (!bWyznacz->isEnabled())
        return WynikEksportu::Anulowany;
    TODrukPDF druk;
    return EV_RStat_Wyjscie::EksportCSV(stronaOkna(pp1) == W::Szczegoly
                                                ? W::TabelaSzczegolow(Linie, Ekran->JedenPojazd())
                                                : W::TabelaPodsumowania(Podsumowanie),
                                        druk);
}

bool TOEV_RaportPrzedzialow::BitBtn4Click()
{
    if (!bWyznacz->isEnabled())
        return false;
    const W::Strona s = stronaOkna(pp1);
    const W::TTabela t = s == W::Szczegoly ? W::TabelaSzczegolow(Linie, Ekran->JedenPojazd())
                                           : W::TabelaPodsumowania(Podsumowanie);
    // Built in any case, because the reference below may have to bind to it and needs an object
    // that lives until the printout is done. The window's own Drukarka goes first, then the shared
    // ODrukowanieTekstowe, then this one.
    TODrukowanieTekstowe wlasna;
    TODrukowanieTekstowe &druk = Drukarka              ? *Drukarka
                                 : ODrukowanieTekstowe ? *ODrukowanieTekstowe
                                                       : wlasna;
    druk.WKolorze = false;
    return W::Wydruk(t, W::WierszeWydruku(s, t), W::TytulWydruku(s, ePojazd->text()), Od(), Do(),
                     druk);
}

bool TOEV_RaportPrzedzialow::PrzygotujAutoraport(const QString &folder)
{
    return W::PrzygotujAutoraport(folder, Definicje);
}

// The result tells whether a package with definitions was found, not whether it could be read: a
// failed reading is only traced and still gives true. The path stays in m_definicjePaczki for the
// next computation.
bool TOEV_RaportPrzedzialow::WczytajDefinicjeAutoraportu()
{
    m_definicjePaczki = W::DefinicjePaczki(Definicje);
    if (m_definicjePaczki.isEmpty())
        return false;
    // shown at once; the computation that follows takes them again from the package
    if (!W::WczytajDefinicjePaczki(Definicje, m_definicjePaczki))
        TraceAutoRP(
                QStringLiteral("Przedziały: nie odczytano definicji z %1").arg(m_definicjePaczki));
    return true;
}

void TOEV_RaportPrzedzialow::wczytajDefinicjeObliczenia()
{
    // The path is copied and cleared before the reading, so a package serves exactly one
    // computation. The first run after WczytajDefinicjeAutoraportu takes the package's
    // definitions; the second finds an empty path and takes the station's own. A package that
    // cannot be read also falls through to them.
    const QString paczka = m_definicjePaczki;
    m_definicjePaczki.clear();
    if (!paczka.isEmpty()) {
        if (W::WczytajDefinicjePaczki(Definicje, paczka))
            return;
        TraceAutoRP(QStringLiteral("Przedziały: nie odczytano definicji z %1; obliczono z "
                                   "definicji tego stanowiska")
                            .arg(paczka));
    }
    Definicje.WczytajDefinicje();
}

WynikEksportu TOEV_RaportPrzedzialow::EksportPDFSzczegoly(const QString &sciezka)
{
    // BitBtn2Click exports the page that is current, so the tab is switched first. The enumerator
    // is used directly as a tab index and must keep matching the order of the tabs. The target
    // path travels through oglowny, so without oglowny it is not passed on.
    pp1->setCurrentIndex(W::Szczegoly);
    if (oglowny)
        oglowny->PlikEksportuAuto = sciezka;
    return BitBtn2Click();
}

WynikEksportu TOEV_RaportPrzedzialow::EksportPDFPodsumowanie(const QString &sciezka)
{
    pp1->setCurrentIndex(W::Podsumowanie);
    if (oglowny)
        oglowny->PlikEksportuAuto = sciezka;
    return BitBtn2Click();
}

WynikEksportu TOEV_RaportPrzedzialow::EksportCSVSzczegoly(const QString &sciezka)
{
    pp1->setCurrentIndex(W::Szczegoly);
    if (oglowny)
        oglowny->PlikEksportuAuto = sciezka;
    return BitBtn3Click();
}

WynikEksportu TOEV_RaportPrzedzialow::EksportCSVPodsumowanie(const QString &sciezka)
{
    pp1->setCurrentIndex(W::Podsumowanie);
    if (oglowny)
        oglowny->PlikEksportuAuto = sciezka;
    return BitBtn3Click();
}
