/*
 * Builds and runs the modal options dialog of the road cards. The constructor creates the controls
 * and registers the edit fields under generated names, and OdswiezKontrolki copies the options
 * into them. Edits stay in the controls until Button1Click moves them through zKontrolek into the
 * shared options object and saves it. Each way of closing ends in done, which reads the options
 * back from the files, so edits that were not saved do not survive the dialog.
 */
#include "reporting/ui/roadcards/EV_KartyDrogowe_Opcje.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "reporting/ui/output/OptionControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using Grupa = TRekOpcjeKartDrogowych::Grupa;
using velmo::RoadCardOptions;

// The parent given in the constructor deletes this object together with the dialog. The pointers
// inside own nothing, because the controls belong to their own parent widgets.
struct TOEV_KartyDrogowe_Opcje::Kontrolki : QObject
{
    using QObject::QObject;
    QTabWidget *strony = nullptr;
    QListWidget *cbWyrDaneRQ = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;
};

namespace {

constexpr int kKdOpcjeSzerokoscPola = 150;

} // namespace

TOEV_KartyDrogowe_Opcje::TOEV_KartyDrogowe_Opcje(RoadCardOptions &opcje, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_opcje(opcje)
    , k(new Kontrolki(this))
{
    setObjectName(QStringLiteral("TOEV_KartyDrogowe_Opcje"));
    setWindowTitle(QStringLiteral("Opcje"));
    setModal(true);

    QVBoxLayout *body = velmo::dialogBody(this, 10, 8);
    QWidget *panel = body->parentWidget();
    k->strony = new QTabWidget(panel);
    k->strony->setObjectName(QStringLiteral("PageControl1"));
    body->addWidget(k->strony, 1);

    // --- "Podstawowe": the groups two by two, the pairs that open and close a card on top
    QVBoxLayout *podstawowe = velmo::optionPage(k->strony, QStringLiteral("Podstawowe"));
    QWidget *strona1 = podstawowe->parentWidget();
    auto *grupy = new QGridLayout;
    grupy->setHorizontalSpacing(10);
    grupy->setVerticalSpacing(8);
    podstawowe->addLayout(grupy);
    // Indexed by the group number, so the order of the titles must follow the order of the Grupa
    // values.
    static const char *const tytuly[TRekOpcjeKartDrogowych::kGrup]
            = {"Początek jazdy: ", "Koniec jazdy: ", "Pojazd załadowany", "Pojazd rozładowany"};
    for (int g = 0; g < TRekOpcjeKartDrogowych::kGrup; ++g) {
        auto *box = new QGroupBox(QString::fromUtf8(tytuly[g]), strona1);
        auto *siatka = new QGridLayout(box);
        siatka->setHorizontalSpacing(6);
        siatka->setVerticalSpacing(3);
        siatka->addWidget(velmo::columnTitle(QStringLiteral("Nazwa informacji"), box), 0, 0);
        siatka->addWidget(velmo::columnTitle(QStringLiteral("Treść informacji"), box), 0, 1);
        for (int i = 0; i < TRekOpcjeKartDrogowych::kPar; ++i)
            for (const bool tresc : {false, true}) {
                // The name is built from group, column and pair number and serves both as object
                // name and as key in Pola, so it has to be unique for each field.
                const QString nazwa = EV_KartyDrogowe_Opcje::NazwaPola(Grupa(g), tresc, i);
                auto *pole = new QLineEdit(box);
                pole->setObjectName(nazwa);
                // the record keeps 40 characters: the field takes no more than is kept
                pole->setMaxLength(TRekOpcjeKartDrogowych::kTekst);
                pole->setMinimumWidth(kKdOpcjeSzerokoscPola);
                Pola.insert(nazwa, pole);
                // Row 0 holds the column titles, so pair i goes to row i + 1, with the name on the
                // left and the content on the right.
                siatka->addWidget(pole, i + 1, tresc ? 1 : 0);
            }
        // Only the closing group gets the check box. With five pairs in rows 1 to 5, row 6 is a
        // 4-pixel gap and the box spans both columns of row 7.
        if (g == TRekOpcjeKartDrogowych::Koniec) {
            QCheckBox *koniecDoby
                    = dodajPrzelacznik(box, QString::fromLatin1(RoadCardOptions::kKoniecDoby),
                                       QStringLiteral("Koniec doby"));
            siatka->setRowMinimumHeight(TRekOpcjeKartDrogowych::kPar + 1, 4);
            siatka->addWidget(koniecDoby, TRekOpcjeKartDrogowych::kPar + 2, 0, 1, 2);
        }
        // The empty row below takes up spare height, so the fields stay at the top when the
        // neighbouring group is taller.
        siatka->setRowStretch(TRekOpcjeKartDrogowych::kPar + 3, 1);
        // Two groups to a row: group 2 lands in row 1, column 0, and group 3 beside it.
        grupy->addWidget(box, g / 2, g % 2);
    }
    grupy->setColumnStretch(0, 1);
    grupy->setColumnStretch(1, 1);

    QGridLayout *prog = velmo::fieldGrid(podstawowe, 3);
    dodajPole(strona1, prog, 0, QString::fromLatin1(RoadCardOptions::kProg),
              QStringLiteral("Wyróżnij anomalie, gdy niezgodność dystansu powyżej"),
              QStringLiteral("km"), 48);
    podstawowe->addStretch(1);

    // --- "Wyróżniane dane RQ"
    QVBoxLayout *rq = velmo::optionPage(k->strony, QStringLiteral("Wyróżniane dane RQ"));
    QWidget *strona2 = rq->parentWidget();
    k->cbWyrDaneRQ = new QListWidget(strona2);
    k->cbWyrDaneRQ->setObjectName(QStringLiteral("cbWyrDaneRQ"));
    k->cbWyrDaneRQ->setUniformItemSizes(true);
    rq->addWidget(k->cbWyrDaneRQ, 1);
    rq->addWidget(dodajPrzelacznik(strona2, QString::fromLatin1(RoadCardOptions::kSortuj),
                                   QStringLiteral("Sortuj według czynności")));
    rq->addWidget(dodajPrzelacznik(strona2, QString::fromLatin1(RoadCardOptions::kRozwin),
                                   QStringLiteral("Domyślnie rozwiń wiersze")));

    k->bOK = velmo::dialogButton(QStringLiteral("OK"), panel, true);
    k->bOK->setObjectName(QStringLiteral("Button1"));
    k->bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), panel);
    k->bAnuluj->setObjectName(QStringLiteral("Button2"));
    body->addLayout(velmo::buttonRow({k->bOK, k->bAnuluj}));
    connect(k->bOK, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(k->bAnuluj, &QPushButton::clicked, this, [this] { reject(); });

    Robocze::UstawGradientyFormy(this);
    // Runs after the fields and check boxes exist, because the values are put into controls that
    // are already registered.
    OdswiezKontrolki();
    k->strony->setCurrentIndex(0);
}

QTabWidget *TOEV_KartyDrogowe_Opcje::Strony() const
{
    return k->strony;
}

QListWidget *TOEV_KartyDrogowe_Opcje::ListaRQ() const
{
    return k->cbWyrDaneRQ;
}

QPushButton *TOEV_KartyDrogowe_Opcje::PrzyciskOK() const
{
    return k->bOK;
}

QPushButton *TOEV_KartyDrogowe_Opcje::PrzyciskAnuluj() const
{
    return k->bAnuluj;
}

// The controls are filled again on each call, since the options may have changed while the dialog
// was hidden. By the time exec returns, done has already reloaded the files.
bool TOEV_KartyDrogowe_Opcje::Pokaz()
{
    OdswiezKontrolki();
    k->strony->setCurrentIndex(0);
    return exec() == QDialog::Accepted;
}

// Rebuilds the check list from nothing, so item r always stands for WpisyRQ[r]. zKontrolek relies
// on that when it reads the marks back by row.
void TOEV_KartyDrogowe_Opcje::OdswiezKontrolki()
{
    UstawFormularz(m_opcje.Formularz);
    QListWidget *lista = k->cbWyrDaneRQ;
    lista->clear();
    for (qsizetype i = 0; i < m_opcje.WpisyRQ.size(); ++i) {
        auto *it = new QListWidgetItem(m_opcje.WpisyRQ[i], lista);
        // Replaces the default flags of a list item, which also allow dragging.
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The flags may be fewer than the names: with 6 names and 4 flags, the last two items are
        // shown unchecked.
        const bool zaznaczony = std::size_t(i) < m_opcje.ZaznaczoneRQ.size()
                                && m_opcje.ZaznaczoneRQ[std::size_t(i)];
        // The unchecked state is set explicitly too, because an item without a check state shows
        // no box at all.
        it->setCheckState(zaznaczony ? Qt::Checked : Qt::Unchecked);
    }
}

void TOEV_KartyDrogowe_Opcje::zKontrolek()
{
    // Values are merged key by key, so an entry of the options that has no control in this dialog
    // keeps its value.
    const velmo::OptionForm f = Formularz();
    for (auto it = f.teksty.begin(); it != f.teksty.end(); ++it)
        m_opcje.Formularz.teksty.insert(it.key(), it.value());
    for (auto it = f.przelaczniki.begin(); it != f.przelaczniki.end(); ++it)
        m_opcje.Formularz.przelaczniki.insert(it.key(), it.value());
    const QListWidget *lista = k->cbWyrDaneRQ;
    // Gives the flags the same length as the names before they are set by index; a name without a
    // list row stays unmarked.
    m_opcje.ZaznaczoneRQ.assign(std::size_t(m_opcje.WpisyRQ.size()), false);
    for (int r = 0; r < lista->count() && r < m_opcje.WpisyRQ.size(); ++r)
        m_opcje.ZaznaczoneRQ[std::size_t(r)] = lista->item(r)->checkState() == Qt::Checked;
}

// The controls must reach the options before the save. After a failed save the options keep the
// edited values and the dialog stays open; done, reached through accept or reject, is what
// replaces them with the files' content.
void TOEV_KartyDrogowe_Opcje::Button1Click()
{
    zKontrolek();
    QString blad;
    if (!m_opcje.ZapiszOpcje(&blad)) {
        // the files not written keep their previous content; the user may try again or cancel
        Robocze::Komunikat(blad, QStringLiteral("Błąd"));
        return;
    }
    accept();
}

void TOEV_KartyDrogowe_Opcje::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, and must not move a dialog the user has placed. On a 1920 by 1040 area a 600 by 400
    // dialog goes to 660, 320.
    if (!event->spontaneous())
        if (QScreen *s = screen())
            move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    k->bOK->setFocus(Qt::OtherFocusReason);
}

void TOEV_KartyDrogowe_Opcje::done(int result)
{
    // The base call comes first: it hides the dialog and emits its signals, so slots connected
    // directly to them still see the options as they were before the reload.
    QDialog::done(result);
    m_opcje.WczytajOpcje();
    OdswiezKontrolki();
}
