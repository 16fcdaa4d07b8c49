/*
 * Edits one coded configuration word through a time slider and an input list. Przygotuj decodes
 * the word into the widgets and has to run before each showing; OKClick encodes them back into
 * Slowo. Zapis then combines the outcome, the SN, the word and the group into an optional record,
 * which WyslijAlarmDrzwi sends to the server.
 */
#include "fleet/ui/AlarmDrzwi.h"

#include "fleet/UstawieniaKodowanie.h"
#include "server/DostepXML.h"
#include "server/WarstwaBaz.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace uk = UstawieniaKodowanie;

TONaczepaAlarmBrakuZmianDrzwi::TONaczepaAlarmBrakuZmianDrzwi(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Ustawienia alarmu braku zmian drzwi"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *gCzas = new QGroupBox(QStringLiteral("Czas bez zmiany stanu drzwi"), this);
    tbCzas = new QSlider(Qt::Horizontal, gCzas);
    tbCzas->setRange(0, uk::kMaksPozycjaSlowa39);
    tbCzas->setTickPosition(QSlider::TicksBelow);
    tbCzas->setTickInterval(1);
    tbCzas->setPageStep(2);
    tbCzas->setMinimumWidth(300);
    lCzas = new QLabel(gCzas);
    lCzas->setMinimumWidth(52);
    lCzas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *lc = new QHBoxLayout(gCzas);
    lc->addWidget(tbCzas, 1);
    lc->addWidget(lCzas);
    connect(tbCzas, &QSlider::valueChanged, this, &TONaczepaAlarmBrakuZmianDrzwi::CzasZmieniony);

    cbWejscie = new QComboBox(this);
    // The list index is the input number less 2: index 0 is input 2 and index 10 is input 12. The
    // coding functions work with the index, not the number shown.
    for (int i = 2; i <= 12; ++i)
        cbWejscie->addItem(QString::number(i));
    // Disabled from creation, so the code written back is the one shown.
    cbWejscie->setEnabled(false);
    cbWejscie->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cbWejscie->setMinimumWidth(80);
    auto *fw = new QFormLayout;
    fw->addRow(QStringLiteral("Wejście:"), cbWejscie);

    bGrupowo = new QPushButton(QStringLiteral("Grupowo"), this);
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
    bOK->setDefault(true);
    connect(bGrupowo, &QPushButton::clicked, this, &TONaczepaAlarmBrakuZmianDrzwi::GrupowoClick);
    connect(bOK, &QPushButton::clicked, this, &TONaczepaAlarmBrakuZmianDrzwi::OKClick);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);

    auto *dol = new QHBoxLayout;
    dol->addWidget(bGrupowo);
    dol->addStretch(1);
    dol->addWidget(bOK);
    dol->addWidget(bAnuluj);
    auto *l = new QVBoxLayout(this);
    l->addWidget(gCzas);
    l->addLayout(fw);
    l->addSpacing(6);
    l->addLayout(dol);

    wybierzPojazdy = [] {
        return velmo::wybierzPojazdyWspolne({});
    };
}

void TONaczepaAlarmBrakuZmianDrzwi::Przygotuj(std::int32_t sn, std::int32_t slowo)
{
    SN = sn;
    Slowo = slowo;
    // Clears the confirmation of an earlier showing, so that a reused dialog left with "Anuluj"
    // does not count as accepted.
    m_ok = false;
    Grupa.clear();
    tbCzas->setValue(uk::Slowo39Pozycja(slowo));
    // Called directly because the slider emits valueChanged only on a real change; a first showing
    // at position 0 would otherwise leave the label empty.
    CzasZmieniony(tbCzas->value());
    cbWejscie->setCurrentIndex(uk::Slowo39IndeksWejscia(slowo));
}

void TONaczepaAlarmBrakuZmianDrzwi::CzasZmieniony(int pozycja)
{
    lCzas->setText(uk::Slowo39TekstPaska(pozycja));
}

void TONaczepaAlarmBrakuZmianDrzwi::OKClick()
{
    Slowo = uk::Slowo39Koduj(tbCzas->value(), cbWejscie->currentIndex());
    m_ok = true;
    accept();
}

void TONaczepaAlarmBrakuZmianDrzwi::GrupowoClick()
{
    // Emptied before the picker opens, so cancelling the choice also drops the group chosen
    // earlier.
    Grupa.clear();
    const auto wybor = wybierzPojazdy ? wybierzPojazdy() : std::nullopt;
    if (!wybor)
        return;
    for (const std::int32_t id : *wybor) {
        // The picker gives vehicle ids while the group holds SNs. Vehicles without a positive SN
        // are left out, and without the vehicle base that means all of them, so the group may be
        // smaller than the choice.
        const std::int32_t sn = OWarstwaBaz ? OWarstwaBaz->SNPojazdu(id) : 0;
        if (sn > 0)
            Grupa.push_back(QString::number(sn));
    }
}

std::optional<velmo::flota::TZapisAlarmuDrzwi> TONaczepaAlarmBrakuZmianDrzwi::Zapis() const
{
    return velmo::flota::ZapisAlarmuDrzwi(m_ok, SN, Slowo, Grupa);
}

int WyslijAlarmDrzwi(const std::optional<velmo::flota::TZapisAlarmuDrzwi> &zapis)
{
    // Having no record to write and having no server access both give 0, so the caller cannot tell
    // them apart by the status.
    if (!zapis || !ODostepXML)
        return 0;
    return ODostepXML->UstawParametrKSYS(zapis->sn, 39, zapis->slowo);
}
