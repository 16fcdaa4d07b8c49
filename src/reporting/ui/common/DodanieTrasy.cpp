/*
 * Builds the dialog for saving a route and turns its fields into a record for the route base.
 * UstawTrase fills in the vehicle and period before the showing; the user may change the name, the
 * times and the description, but not the vehicle. OK passes through Button1Click, and the dialog
 * closes as accepted only when the base took the record.
 */
#include "reporting/ui/common/DodanieTrasy.h"

#include "core/Cp1250.h"
#include "core/ui/DialogLayout.h"
#include "events/CacheDanychB.h"
#include "reporting/common/BazaTras.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

TODodanieTrasy::TODodanieTrasy(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Nowa trasa"));
    QVBoxLayout *body = velmo::dialogBody(this);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    ePojazd = new QLineEdit(this);
    ePojazd->setReadOnly(true);
    eNazwa = new QLineEdit(this);
    // This limit counts characters, while the record's limit counts CP1250 bytes, so Button1Click
    // still cuts the text itself.
    eNazwa->setMaxLength(TRekZapisanaTrasa::kNazwa);
    dOd = new QDateEdit(this);
    dDo = new QDateEdit(this);
    tOd = new QTimeEdit(this);
    tDo = new QTimeEdit(this);
    for (QDateEdit *d : {dOd, dDo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    for (QTimeEdit *t : {tOd, tDo})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    int r = 0;
    grid->addWidget(new QLabel(QStringLiteral("Pojazd:"), this), r, 0);
    grid->addWidget(ePojazd, r++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Nazwa:"), this), r, 0);
    grid->addWidget(eNazwa, r++, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Od:"), this), r, 0);
    grid->addWidget(dOd, r, 1);
    grid->addWidget(tOd, r++, 2);
    grid->addWidget(new QLabel(QStringLiteral("Do:"), this), r, 0);
    grid->addWidget(dDo, r, 1);
    grid->addWidget(tDo, r++, 2);
    grid->setColumnStretch(1, 1);
    body->addLayout(grid);
    body->addWidget(new QLabel(QStringLiteral("Informacja:"), this));
    mOpis = new QPlainTextEdit(this);
    mOpis->setFixedHeight(90);
    body->addWidget(mOpis);
    QPushButton *ok = velmo::dialogButton(QStringLiteral("OK"), this, true);
    QPushButton *anuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    body->addLayout(velmo::buttonRow({ok, anuluj}));
    // On a failed save the dialog stays open with everything typed still in it, so the user can
    // try again or cancel.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Button1Click())
            accept();
    });
    connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 300);
}

// The id is remembered apart from the displayed name, since the name field only informs and is
// never read back. Without the vehicle cache the name stays empty, but the route still gets the
// right id. Each moment is split over a date and a time field: 2024-05-01 13:20:00 puts the day in
// dOd and 13:20:00 in tOd.
void TODodanieTrasy::UstawTrase(std::int32_t idPojazdu, TDateTime od, TDateTime do_)
{
    m_idPojazdu = idPojazdu;
    ePojazd->setText(OCacheDanychB ? OCacheDanychB->NazwaPojazdu(idPojazdu) : QString());
    const QDateTime a = velmo::toQDateTime(od), b = velmo::toQDateTime(do_);
    dOd->setDate(a.date());
    tOd->setTime(a.time());
    dDo->setDate(b.date());
    tDo->setTime(b.time());
    eNazwa->setFocus();
}

bool TODodanieTrasy::Button1Click()
{
    // A base given through UstawBaze comes before the global one; with neither, nothing is built
    // and the result is false.
    TOBazaTras *baza = m_baza ? m_baza : OBazaTras;
    if (!baza)
        return false;
    TRekZapisanaTrasa t;
    t.IdPojazdu = m_idPojazdu;
    // The name and description are cut to the byte lengths of the record's fields. The description
    // needs it most, as its edit field has no limit of its own.
    t.Nazwa = velmo::cutToCp1250Bytes(eNazwa->text(), TRekZapisanaTrasa::kNazwa);
    // Joins the date and time fields again, the reverse of the split in UstawTrase.
    t.Od = velmo::fromQDateTime(QDateTime(dOd->date(), tOd->time()));
    t.Do = velmo::fromQDateTime(QDateTime(dDo->date(), tDo->time()));
    t.Opis = velmo::cutToCp1250Bytes(mOpis->toPlainText(), TRekZapisanaTrasa::kOpis);
    return baza->Dodaj(t);
}
