/*
 * Asks for one line of text in an editable combo box that also offers collected suggestions.
 * Suggestions gather in a list, ZbudujListe moves them sorted into the combo, and after the dialog
 * closes the caller checks Wynik and reads Tekst.
 */
#include "reporting/ui/periodicsets/WProwadzTekstCB.h"

#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TOWProwadzTekstCB::TOWProwadzTekstCB(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOWProwadzTekstCB"));
    resize(380, 96);
    QVBoxLayout *lay = velmo::dialogBody(this);
    Edit1 = new QComboBox(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEditable(true);
    // Enter leaves the typed text in the edit field without adding it to the suggestions.
    Edit1->setInsertPolicy(QComboBox::NoInsert);
    Edit1->setMaxVisibleItems(16);
    lay->addWidget(Edit1);
    lay->addStretch(1);
    bOK = velmo::dialogButton(QStringLiteral("OK"), this, true);
    bOK->setObjectName(QStringLiteral("bOK"));
    bAnuluj = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
    lay->addLayout(velmo::buttonRow({bOK, bAnuluj}));
    connect(bOK, &QPushButton::clicked, this, [this] {
        Wynik = 1;
        accept();
    });
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    Robocze::UstawGradientyFormy(this);
}

void TOWProwadzTekstCB::showEvent(QShowEvent *event)
{
    Wynik = 0;
    QDialog::showEvent(event);
    Edit1->setFocus();
}

// Equal texts must be neighbours, because only the last kept one is compared: "b", "A", "a", "A"
// sorts to "A", "A", "a", "b" and comes out as "A", "a", "b".
QStringList TOWProwadzTekstCB::ListaSugestii(QStringList sugestie)
{
    // case decides only among texts equal without it, so that equal texts end up side by side
    std::stable_sort(sugestie.begin(), sugestie.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    QStringList out;
    for (const QString &s : std::as_const(sugestie))
        if (!s.isEmpty() && (out.isEmpty() || out.back() != s))
            out.push_back(s);
    return out;
}

void TOWProwadzTekstCB::ZbudujListe()
{
    // Clearing and refilling the combo also changes its edit text, so the typed text is kept aside
    // and put back with no item selected.
    const QString tekst = Edit1->currentText();
    Edit1->clear();
    Edit1->addItems(ListaSugestii(m_sugestie));
    Edit1->setCurrentIndex(-1);
    Edit1->setEditText(tekst);
    m_sugestie.clear();
}

QString TOWProwadzTekstCB::Tekst() const
{
    return Edit1->currentText();
}
