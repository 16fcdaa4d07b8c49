#include "tacho/ui/PobieranieDDDOpcje.h"

#include "core/Cp1250.h"
#include "core/RoboczeBitmapy.h"
#include "core/ui/DialogLayout.h"
#include "platform/UiServices.h"
#include "tacho/DDD_SMC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QCheckBox *poleWyboru(QWidget *parent, const char *nazwa, const QString &tekst)
{
    auto *cb = new QCheckBox(tekst, parent);
    cb->setObjectName(QString::fromLatin1(nazwa));
    return cb;
}

QLineEdit *poleDni(QWidget *parent, const char *nazwa)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nazwa));
    e->setFixedWidth(44);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

TOPobieranieDDDOpcje::TOPobieranieDDDOpcje(TODDD_SMC *smc, QWidget *parent)
    : QDialog(parent)
    , m_smc(smc)
{
    setObjectName(QStringLiteral("PobieranieDDDOpcje"));
    setWindowTitle(QStringLiteral("Opcje"));
    WybierzKolor = [this](velmo::TColor teraz) {
        return velmo::chooseColour(this, teraz);
    };
    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);

    // the company card's reader
    auto *karta = new QGroupBox(QStringLiteral("Karta przedsiębiorstwa"), this);
    auto *lk = new QGridLayout(karta);
    lk->addWidget(new QLabel(QStringLiteral("Czytnik kart:"), karta), 0, 0);
    cbCzytnik = new QComboBox(karta);
    cbCzytnik->setObjectName(QStringLiteral("cbCzytnik"));
    cbCzytnik->setMinimumWidth(280);
    cbCzytnik->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lk->addWidget(cbCzytnik, 0, 1);
    bSprawdz = velmo::dialogButton(QStringLiteral("Sprawdź"), karta);
    bSprawdz->setObjectName(QStringLiteral("bSprawdz"));
    lk->addWidget(bSprawdz, 0, 2);
    lWynikSprawdzenia = new QLabel(karta);
    lWynikSprawdzenia->setObjectName(QStringLiteral("lWynikSprawdzenia"));
    lWynikSprawdzenia->setMinimumWidth(120);
    lk->addWidget(lWynikSprawdzenia, 0, 3);
    cbRozlaczKartePoUwierz = poleWyboru(karta, "cbRozlaczKartePoUwierz",
                                        QStringLiteral("Rozłącz kartę po fazie uwierzytelnienia"));
    lk->addWidget(cbRozlaczKartePoUwierz, 1, 0, 1, 4);
    cbAutoProtokol = poleWyboru(karta, "cbAutoProtokol",
                                QStringLiteral("Automatycznie ustal protokół uwierzytelniania"));
    lk->addWidget(cbAutoProtokol, 2, 0, 1, 4);
    lk->setColumnStretch(1, 1);
    lay->addWidget(karta);

    // the statutory periods and the console's highlights
    auto *okresy = new QGroupBox(QStringLiteral("Okresy pobierania"), this);
    auto *lo = new QGridLayout(okresy);
    eOkresUstawKierowca = poleDni(okresy, "eOkresUstawKierowca");
    eOkresUstawPojazd = poleDni(okresy, "eOkresUstawPojazd");
    lo->addWidget(new QLabel(QStringLiteral("Ustawowy okres pobierania danych kierowcy:"), okresy),
                  0, 0);
    lo->addWidget(eOkresUstawKierowca, 0, 1);
    lo->addWidget(new QLabel(QStringLiteral("dni"), okresy), 0, 2);
    lo->addWidget(new QLabel(QStringLiteral("Ustawowy okres pobierania danych pojazdu:"), okresy),
                  1, 0);
    lo->addWidget(eOkresUstawPojazd, 1, 1);
    lo->addWidget(new QLabel(QStringLiteral("dni"), okresy), 1, 2);
    lo->setColumnStretch(3, 1);

    static const char *const probki[3] = {"ImKolPrzedUst", "ImKolPoUst", "ImKolPoOkr"};
    auto *wyr = new QGridLayout;
    wyr->setHorizontalSpacing(8);
    for (int i = 0; i < 3; ++i) {
        auto *im = new QToolButton(okresy);
        im->setObjectName(QString::fromLatin1(probki[i]));
        im->setFixedSize(34, 20);
        im->setIconSize(QSize(28, 14));
        im->setAutoRaise(true);
        im->setToolTip(QStringLiteral("Kolor wyróżnienia"));
        ImKol[std::size_t(i)] = im;
        wyr->addWidget(im, i, 0);
        connect(im, &QToolButton::clicked, this, [this, i] { ProbkaClick(i); });
    }
    cbWyrKolPrzedUst = poleWyboru(okresy, "cbWyrKolPrzedUst",
                                  QStringLiteral("Wyróżnij kolorem gdy zostało "));
    eDniPrzedUst = poleDni(okresy, "eDniPrzedUst");
    auto *przed = new QHBoxLayout;
    przed->setSpacing(4);
    przed->addWidget(cbWyrKolPrzedUst);
    przed->addWidget(eDniPrzedUst);
    przed->addWidget(new QLabel(QStringLiteral("dni do okresu ustawowego"), okresy));
    przed->addStretch(1);
    wyr->addLayout(przed, 0, 1);
    cbWyrKolPoUst = poleWyboru(okresy, "cbWyrKolPoUst",
                               QStringLiteral("Wyróżnij kolorem przekroczenie okresu ustawowego"));
    wyr->addWidget(cbWyrKolPoUst, 1, 1);
    cbWyrKolPoOkr = poleWyboru(
            okresy, "cbWyrKolPoOkr",
            QStringLiteral("Wyróżnij kolorem przekroczenie ustawionego okresu pobierania"));
    wyr->addWidget(cbWyrKolPoOkr, 2, 1);
    wyr->setColumnStretch(1, 1);
    lo->addLayout(wyr, 2, 0, 1, 4);
    lay->addWidget(okresy);

    // what a new vehicle job asks for
    auto *dane = new QGroupBox(QStringLiteral("Rodzaj pobieranych danych: "), this);
    auto *ld = new QHBoxLayout(dane);
    static const char *const rodzaje[TPrzelacznikiDDD::kRodzajeDanych]
            = {"Overwiew", "Activities", "Events", "Detail speed", "Tech data"};
    for (int i = 0; i < TPrzelacznikiDDD::kRodzajeDanych; ++i) {
        const QByteArray nazwa = "cbDaneDDD" + QByteArray::number(i);
        cbDaneDDD[std::size_t(i)]
                = poleWyboru(dane, nazwa.constData(), QString::fromLatin1(rodzaje[i]));
        ld->addWidget(cbDaneDDD[std::size_t(i)]);
    }
    ld->addStretch(1);
    lay->addWidget(dane);
    lay->addStretch(1);

    bOK = velmo::dialogButton(QStringLiteral("OK"), this, true);
    bOK->setObjectName(QStringLiteral("bOK"));
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));

    connect(bSprawdz, &QPushButton::clicked, this, [this] { bSprawdzClick(); });
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    connect(bAnuluj, &QPushButton::clicked, this, [this] { bAnulujClick(); });
    UstawCzytniki();
}

void TOPobieranieDDDOpcje::UstawCzytniki()
{
    cbCzytnik->clear();
    if (m_smc)
        cbCzytnik->addItems(m_smc->Czytniki());
    cbCzytnik->setCurrentIndex(-1);
    Wczytaj();
}

void TOPobieranieDDDOpcje::Wczytaj()
{
    m_opcje = OpcjeDDD::CzytajOpcje();
    m_przelaczniki = OpcjeDDD::CzytajPrzelaczniki();
    const int i = cbCzytnik->findText(m_opcje.Czytnik, Qt::MatchExactly);
    if (i >= 0 && !m_opcje.Czytnik.isEmpty())
        cbCzytnik->setCurrentIndex(i);
    cbRozlaczKartePoUwierz->setChecked(m_opcje.RozlaczPoUwierz);
    eOkresUstawKierowca->setText(QString::number(m_opcje.OkresUstawKierowca));
    eOkresUstawPojazd->setText(QString::number(m_opcje.OkresUstawPojazd));
    cbWyrKolPrzedUst->setChecked(m_opcje.WyrKolPrzedUst);
    eDniPrzedUst->setText(QString::number(m_opcje.DniPrzedUst));
    cbWyrKolPoUst->setChecked(m_opcje.WyrKolPoUst);
    cbWyrKolPoOkr->setChecked(m_opcje.WyrKolPoOkr);
    m_kolory = {m_opcje.KolPrzedUst, m_opcje.KolPoUst, m_opcje.KolPoOkr};
    for (int k = 0; k < 3; ++k)
        malujProbke(k);
    cbAutoProtokol->setChecked(m_przelaczniki.AutoProtokol);
    for (int k = 0; k < TPrzelacznikiDDD::kRodzajeDanych; ++k)
        cbDaneDDD[std::size_t(k)]->setChecked(m_przelaczniki.DaneDDD[std::size_t(k)]);
}

bool TOPobieranieDDDOpcje::Zapisz()
{
    TRekOpcjeDDD o;
    o.Czytnik = velmo::cutToCp1250Bytes(cbCzytnik->currentText(), TRekOpcjeDDD::kDlugoscCzytnika);
    o.RozlaczPoUwierz = cbRozlaczKartePoUwierz->isChecked();
    o.OkresUstawKierowca = OpcjeDDD::DniZTekstu(eOkresUstawKierowca->text());
    o.OkresUstawPojazd = OpcjeDDD::DniZTekstu(eOkresUstawPojazd->text());
    o.WyrKolPrzedUst = cbWyrKolPrzedUst->isChecked();
    o.DniPrzedUst = OpcjeDDD::DniZTekstu(eDniPrzedUst->text());
    o.WyrKolPoUst = cbWyrKolPoUst->isChecked();
    o.WyrKolPoOkr = cbWyrKolPoOkr->isChecked();
    o.KolPrzedUst = m_kolory[0];
    o.KolPoUst = m_kolory[1];
    o.KolPoOkr = m_kolory[2];
    TPrzelacznikiDDD p;
    p.AutoProtokol = cbAutoProtokol->isChecked();
    for (int k = 0; k < TPrzelacznikiDDD::kRodzajeDanych; ++k)
        p.DaneDDD[std::size_t(k)] = cbDaneDDD[std::size_t(k)]->isChecked();
    m_opcje = o;
    m_przelaczniki = p;
    const bool opcjeZapisane = OpcjeDDD::ZapiszOpcje(o);
    const bool przelacznikiZapisane = OpcjeDDD::ZapiszPrzelaczniki(p);
    return opcjeZapisane && przelacznikiZapisane;
}

void TOPobieranieDDDOpcje::bSprawdzClick()
{
    if (!m_smc) {
        lWynikSprawdzenia->setText(QStringLiteral("Błąd"));
        return;
    }
    lWynikSprawdzenia->setText(OpcjeDDD::SprawdzKarte(*m_smc, cbCzytnik->currentIndex()));
}

void TOPobieranieDDDOpcje::bOKClick()
{
    if (!Zapisz()) {
        velmo::ui().showMessage(QStringLiteral("Błąd zapisu pliku. Upewnij się, że plik o podanej "
                                               "nazwie nie jest używany przez inną aplikację"),
                                windowTitle(), velmo::MessageKind::Error);
        return;
    }
    accept();
}

void TOPobieranieDDDOpcje::bAnulujClick()
{
    Wczytaj();
    reject();
}

void TOPobieranieDDDOpcje::ProbkaClick(int probka)
{
    if (!WybierzKolor)
        return;
    if (const std::optional<velmo::TColor> k = WybierzKolor(m_kolory[std::size_t(probka)])) {
        m_kolory[std::size_t(probka)] = *k;
        malujProbke(probka);
    }
}

void TOPobieranieDDDOpcje::malujProbke(int probka)
{
    QImage im(28, 14, QImage::Format_RGB32);
    Robocze::ProbkaKoloru(im, m_kolory[std::size_t(probka)]);
    ImKol[std::size_t(probka)]->setIcon(QIcon(QPixmap::fromImage(im)));
}

int TOPobieranieDDDOpcje::IndeksCzytnika() const
{
    return cbCzytnik->currentIndex();
}

bool TOPobieranieDDDOpcje::RozlaczKartePoUwierz() const
{
    return cbRozlaczKartePoUwierz->isChecked();
}

bool TOPobieranieDDDOpcje::AutoProtokol() const
{
    return cbAutoProtokol->isChecked();
}

bool TOPobieranieDDDOpcje::DaneDDD(int rodzaj) const
{
    return cbDaneDDD[std::size_t(rodzaj)]->isChecked();
}
