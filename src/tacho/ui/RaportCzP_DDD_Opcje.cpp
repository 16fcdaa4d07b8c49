/*
 * Builds and runs the dialog for the colours of the working time report. Colours exist twice here:
 * Kolory.Biezace is the set in use, and m_pola is the working copy the swatches edit.
 * ShowColours() copies the first into the second and repaints, the pickers change m_pola alone,
 * and OkBtnClick() copies it back before saving. The entry number ties it together, indexing
 * kOpisy, the colour pairs and the widget arrays alike.
 */
#include "tacho/ui/RaportCzP_DDD_Opcje.h"

#include "core/ui/DialogLayout.h"
#include "platform/ui/Shots.h"
#include "reporting/ui/output/OknoParKolorow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Describes one row: the object name and caption of its sample field, then the object names of its
// two swatches. A null swatchTekstu means the row has no text colour swatch.
struct OpisWpisu
{
    const char *pole, *tekst, *swatchTekstu, *swatchTla;
};

// by entry; the chart entries have no text colour of their own
constexpr OpisWpisu kOpisy[TKoloryCzP_DDD::kLiczba]
        = {{"rideTbx", "Jazda", nullptr, "rideImg"},
           {"workTbx", "Praca", nullptr, "workImg"},
           {"restTbx", "Odpoczynek", nullptr, "restImg"},
           {"availTbx", "Dostępność", nullptr, "availImg"},
           {"unknownTbx", "Nieznane", nullptr, "unknownImg"},
           {"ContRideTbx", "Jazda ciagła", "ContRideFgImg", "ContRideBgImg"},
           {"DailyRideTbx", "Jazda dzienna", "DailyRideFgImg", "DailyRideBgImg"},
           {"WeeklyRideTbx", "Jazda tygodniowa", "WeeklyRideFgImg", "WeeklyRideBgImg"},
           {"DailyRestTbx", "Odpoczynek dzienny", "DailyRestFgImg", "DailyRestBgImg"},
           {"WeeklyRestTbx", "Odpoczynek tygodniowy", "WeeklyrestFgImg", "WeeklyRestBgImg"}};

} // namespace

TORaportCzP_DDD_Opcje::TORaportCzP_DDD_Opcje(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ORaportCzP_DDD_Opcje"));
    setWindowTitle(QStringLiteral("Opcje Kolorów"));
    setModal(true);
    // Set before any swatch can be clicked, and replaceable from outside; the pickers do nothing
    // while it is empty.
    WybierzKolor = [this](velmo::TColor teraz) {
        return velmo::chooseColour(this, teraz);
    };

    QVBoxLayout *lay = velmo::dialogBody(this, 12, 8);
    // Adds one group box for the entries od to doWpisu, both included, and files the widgets under
    // their entry numbers.
    auto grupa = [this, lay](const QString &tytul, int od, int doWpisu) {
        auto *g = new QGroupBox(tytul, this);
        auto *siatka = new QGridLayout(g);
        siatka->setHorizontalSpacing(8);
        siatka->setVerticalSpacing(4);
        auto *napis = new QLabel(QStringLiteral("Napis"), g);
        auto *tlo = new QLabel(QStringLiteral("Tło"), g);
        siatka->addWidget(napis, 0, 1, Qt::AlignHCenter);
        siatka->addWidget(tlo, 0, 2, Qt::AlignHCenter);
        // Judged by the first entry alone, so a group must not mix rows with and without a text
        // colour.
        napis->setVisible(kOpisy[od].swatchTekstu != nullptr);
        for (int i = od; i <= doWpisu; ++i) {
            const OpisWpisu &o = kOpisy[i];
            // Grid row 0 holds the headings, so the first entry goes to row 1; with od = 5, entry
            // 7 lands in row 3.
            const int wiersz = i - od + 1;
            auto *pole = new QLineEdit(QString::fromUtf8(o.tekst), g);
            pole->setObjectName(QString::fromLatin1(o.pole));
            pole->setReadOnly(true);
            pole->setFocusPolicy(Qt::NoFocus);
            pole->setFixedWidth(190);
            siatka->addWidget(pole, wiersz, 0);
            Pola[std::size_t(i)] = pole;
            if (o.swatchTekstu) {
                auto *sw = new TKolorSwatch(g);
                sw->setObjectName(QString::fromLatin1(o.swatchTekstu));
                sw->setFixedSize(34, 20);
                sw->setToolTip(QStringLiteral("Kolor napisu"));
                siatka->addWidget(sw, wiersz, 1);
                SwatchTekstu[std::size_t(i)] = sw;
                // i is captured by value, so the handler keeps its own entry number after the loop
                // has moved on.
                connect(sw, &TKolorSwatch::clicked, this, [this, i] { PickTextColour(i); });
            }
            auto *sw = new TKolorSwatch(g);
            sw->setObjectName(QString::fromLatin1(o.swatchTla));
            sw->setFixedSize(34, 20);
            sw->setToolTip(QStringLiteral("Kolor tła"));
            siatka->addWidget(sw, wiersz, 2);
            SwatchTla[std::size_t(i)] = sw;
            connect(sw, &TKolorSwatch::clicked, this, [this, i] { PickBackground(i); });
        }
        siatka->setColumnStretch(3, 1);
        lay->addWidget(g);
    };
    grupa(QStringLiteral("Wykresy"), TKoloryCzP_DDD::Jazda, TKoloryCzP_DDD::Nieznane);
    grupa(QStringLiteral("Limity"), TKoloryCzP_DDD::JazdaCiagla,
          TKoloryCzP_DDD::OdpoczynekTygodniowy);

    DefaultBtn = velmo::dialogButton(QStringLiteral("Domyślne"), this);
    DefaultBtn->setObjectName(QStringLiteral("DefaultBtn"));
    OkBtn = velmo::dialogButton(QStringLiteral("OK"), this, true);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    CancelBtn = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto *przyciski = new QHBoxLayout;
    przyciski->addWidget(DefaultBtn);
    przyciski->addStretch(1);
    przyciski->addWidget(OkBtn);
    przyciski->addWidget(CancelBtn);
    lay->addLayout(przyciski);
    connect(DefaultBtn, &QPushButton::clicked, this, [this] { SetDefaults(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // Comes after both groups are built, because ShowColours() writes into the fields and swatches
    // they create.
    LoadColours();
    ShowColours();
}

// Writes to Kolory.Biezace and not to m_pola, since ShowColours() overwrites m_pola from there.
// Nothing is saved at this point.
void TORaportCzP_DDD_Opcje::SetDefaults()
{
    Kolory.Biezace = TKoloryCzP_DDD::Domyslne();
    ShowColours();
}

void TORaportCzP_DDD_Opcje::LoadColours()
{
    Kolory.Wczytaj();
}

bool TORaportCzP_DDD_Opcje::SaveColours()
{
    return Kolory.Zapisz();
}

// Discards picks that have not been confirmed, because m_pola is replaced as a whole.
void TORaportCzP_DDD_Opcje::ShowColours()
{
    m_pola = Kolory.Biezace;
    for (int i = 0; i < kLiczba; ++i)
        pokazPole(i);
}

// Shows one pair from m_pola as a sample: the field gets the background and text colour, and the
// swatches follow. The entry is not checked here, so callers must pass 0 to kLiczba - 1.
void TORaportCzP_DDD_Opcje::pokazPole(int entry)
{
    const TParaKolorowCzP_DDD &p = m_pola[std::size_t(entry)];
    QLineEdit *pole = Pola[std::size_t(entry)];
    // Starts from the field's present palette, so colour roles other than these two are kept.
    QPalette pal = pole->palette();
    pal.setColor(QPalette::Base, velmo::toQColor(p.Tlo));
    pal.setColor(QPalette::Text, velmo::toQColor(p.Tekst));
    pole->setPalette(pal);
    SwatchTla[std::size_t(entry)]->setColour(p.Tlo);
    // Chart entries have no text swatch, hence the null test.
    if (TKolorSwatch *sw = SwatchTekstu[std::size_t(entry)])
        sw->setColour(p.Tekst);
}

// Offers the current background as the starting colour. An empty answer from the picker leaves the
// entry unchanged, and a chosen colour goes to m_pola and repaints that one row.
void TORaportCzP_DDD_Opcje::PickBackground(int entry)
{
    if (entry < 0 || entry >= kLiczba || !WybierzKolor)
        return;
    if (const auto c = WybierzKolor(m_pola[std::size_t(entry)].Tlo)) {
        m_pola[std::size_t(entry)].Tlo = *c;
        pokazPole(entry);
    }
}

// The counterpart for the text colour. Its range check covers chart entries too, although no
// swatch leads here for them.
void TORaportCzP_DDD_Opcje::PickTextColour(int entry)
{
    if (entry < 0 || entry >= kLiczba || !WybierzKolor)
        return;
    if (const auto c = WybierzKolor(m_pola[std::size_t(entry)].Tekst)) {
        m_pola[std::size_t(entry)].Tekst = *c;
        pokazPole(entry);
    }
}

void TORaportCzP_DDD_Opcje::OkBtnClick()
{
    // Has to come before SaveColours(), which stores what Kolory holds and knows nothing of
    // m_pola.
    Kolory.Biezace = m_pola;
    // a failed write is logged; the colours chosen stay in use until the program ends
    SaveColours();
    accept();
}

// Refreshes from Kolory.Biezace on showing, so picks abandoned in an earlier showing do not
// reappear. The focus then goes to OK, as the sample fields refuse it.
void TORaportCzP_DDD_Opcje::showEvent(QShowEvent *event)
{
    ShowColours();
    QDialog::showEvent(event);
    OkBtn->setFocus(Qt::OtherFocusReason);
}

namespace velmo {

void registerWorkingTimeColourShots()
{
    // The constructor already loads and shows the colours, so the picture needs no further setup.
    registerShot(QStringLiteral("TORaportCzP_DDD_Opcje"), [] { return new TORaportCzP_DDD_Opcje; });
}

} // namespace velmo
