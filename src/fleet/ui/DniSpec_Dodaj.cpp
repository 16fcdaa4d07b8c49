/*
 * Runs the dialog for one special day and returns the outcome through Wynik and Zapisany. FormShow
 * fills the controls, either from the edited record or with defaults, and Dane reads them back
 * into a TDaneDniaSpec. OKClick passes that to TDniSpecDodajLogika::Zatwierdz together with the
 * table, and closes the dialog only when a record comes back. The two colours are held in members;
 * the swatches merely display them.
 */
#include "fleet/ui/DniSpec_Dodaj.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "reporting/ui/output/OknoParKolorow.h"
#include "shell/ui/WprowadzDate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace velmo;
using namespace dnispec;

namespace {

QLabel *dniSpecDodajEtykieta(const QString &tekst, QWidget *parent)
{
    auto *l = new QLabel(tekst, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QComboBox *dniSpecDodajLista(QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setEditable(true);
    // Text typed by the user is read with currentText and must not become a list entry on Enter,
    // since the list mirrors what the table holds.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(230);
    return c;
}

} // namespace

TODniSpec_Dodaj::TODniSpec_Dodaj(TOBXML_DzienSpec &tabela, std::int32_t sn,
                                 TRekBXML_DzienSpec *rekord, QWidget *parent)
    : QDialog(parent)
    , m_tabela(tabela)
    , m_sn(sn)
    , m_rekord(rekord)
{
    setObjectName(QStringLiteral("TODniSpec_Dodaj"));
    setWindowTitle(QStringLiteral("Dzień specjalny"));
    setModal(true);
    QVBoxLayout *lay = dialogBody(this, 12, 10);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(8);
    eData = new TWprowadzDate(this);
    eData->setObjectName(QStringLiteral("eData"));
    eIloscDni = new QLineEdit(QStringLiteral("1"), this);
    eIloscDni->setObjectName(QStringLiteral("eIloscDni"));
    eIloscDni->setMaximumWidth(60);
    cbTyp = dniSpecDodajLista(this);
    cbTyp->setObjectName(QStringLiteral("cbTyp"));
    cbRodzaj = dniSpecDodajLista(this);
    cbRodzaj->setObjectName(QStringLiteral("cbRodzaj"));
    sNapis = new TKolorSwatch(this);
    sNapis->setObjectName(QStringLiteral("sNapis"));
    sTlo = new TKolorSwatch(this);
    sTlo->setObjectName(QStringLiteral("sTlo"));
    for (TKolorSwatch *s : {sNapis, sTlo})
        s->setFixedSize(40, 20);

    g->addWidget(dniSpecDodajEtykieta(QStringLiteral("Data:"), this), 0, 0);
    auto *dataWiersz = new QHBoxLayout;
    dataWiersz->addWidget(eData);
    dataWiersz->addSpacing(16);
    dataWiersz->addWidget(new QLabel(QStringLiteral("Ilość dni:"), this));
    dataWiersz->addWidget(eIloscDni);
    dataWiersz->addStretch(1);
    g->addLayout(dataWiersz, 0, 1);
    g->addWidget(dniSpecDodajEtykieta(QStringLiteral("Typ:"), this), 1, 0);
    g->addWidget(cbTyp, 1, 1);
    g->addWidget(dniSpecDodajEtykieta(QStringLiteral("Rodzaj:"), this), 2, 0);
    g->addWidget(cbRodzaj, 2, 1);
    g->addWidget(dniSpecDodajEtykieta(QStringLiteral("Napis:"), this), 3, 0);
    auto *kolory = new QHBoxLayout;
    kolory->addWidget(sNapis);
    kolory->addSpacing(16);
    kolory->addWidget(new QLabel(QStringLiteral("Tło:"), this));
    kolory->addWidget(sTlo);
    kolory->addStretch(1);
    g->addLayout(kolory, 3, 1);
    g->setColumnStretch(1, 1);
    lay->addLayout(g);
    lay->addStretch(1);

    bOK = dialogButton(QStringLiteral("OK"), this, true);
    bAnuluj = dialogButton(QStringLiteral("Anuluj"), this);
    lay->addLayout(buttonRow({bOK, bAnuluj}));

    connect(bOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(sNapis, &TKolorSwatch::clicked, this, [this] { KolorClick(true); });
    connect(sTlo, &TKolorSwatch::clicked, this, [this] { KolorClick(false); });
    Robocze::UstawGradientyFormy(this);
    setMinimumWidth(360);
    // Must stay last: it writes into the controls made above. As it runs here and not at show
    // time, the dialog is already filled when the constructor returns.
    FormShow();
}

// Calling it again discards whatever was entered. The lists are filled before the edit texts,
// because adding items to an empty combo box selects the first one and puts its text into the edit
// field; setEditText then replaces it.
void TODniSpec_Dodaj::FormShow()
{
    Wynik = false;
    Zapisany = nullptr;
    cbTyp->clear();
    cbTyp->addItems(dnispec::Typy(m_tabela));
    cbRodzaj->clear();
    cbRodzaj->addItems(dnispec::Rodzaje(m_tabela));
    TDaneDniaSpec d;
    if (m_rekord) {
        d = TDaneDniaSpec::ZRekordu(*m_rekord);
    } else {
        // A new day starts at today with the time cut off, so 46000.75 becomes 46000.
        d.Data = std::floor(velmo::now());
    }
    eData->UstawDate(d.Data);
    eIloscDni->setText(d.IloscDni);
    cbTyp->setEditText(d.Typ);
    cbRodzaj->setEditText(d.Rodzaj);
    m_napis = d.Napis;
    m_tlo = d.Tlo;
    sNapis->setColour(m_napis);
    sTlo->setColour(m_tlo);
}

// The number of days, type and kind are passed on as typed, with no check here; judging them is
// left to Zatwierdz.
TDaneDniaSpec TODniSpec_Dodaj::Dane()
{
    TDaneDniaSpec d;
    const TDateTime data = eData->PobierzDate();
    // Zero or a negative value becomes 0, and any other date loses its time part: 46000.4 gives
    // 46000.
    d.Data = data > 0 ? std::floor(data) : 0;
    d.IloscDni = eIloscDni->text();
    d.Typ = cbTyp->currentText();
    d.Rodzaj = cbRodzaj->currentText();
    d.Napis = m_napis;
    d.Tlo = m_tlo;
    return d;
}

void TODniSpec_Dodaj::OKClick()
{
    bool zapisano = false;
    // Two separate results: a null record means the entry was refused, while zapisano tells
    // whether the file was written. A null m_rekord asks for a new day.
    TRekBXML_DzienSpec *r
            = TDniSpecDodajLogika::Zatwierdz(m_tabela, m_sn, m_rekord, Dane(), &zapisano);
    if (!r)
        return; // the dialog stays, as the user left a field empty
    // A failed write is reported but does not keep the dialog open: the record exists, so the
    // caller still gets Wynik and Zapisany.
    if (!zapisano)
        Robocze::Komunikat(QStringLiteral("Nie można zapisać pliku dni specjalnych"),
                           QStringLiteral("Uwaga"));
    Zapisany = r;
    Wynik = true;
    accept();
}

// One handler serves both swatches: true means the text colour, false the background.
void TODniSpec_Dodaj::KolorClick(bool napis)
{
    const TColor obecny = napis ? m_napis : m_tlo;
    // Without a colour in the answer nothing changes. Otherwise the member and its swatch are set
    // together, as Dane reads the member and the user sees only the swatch.
    const std::optional<TColor> c
            = WybierzKolor ? WybierzKolor(obecny) : chooseColour(this, obecny);
    if (!c)
        return;
    (napis ? m_napis : m_tlo) = *c;
    (napis ? sNapis : sTlo)->setColour(*c);
}
