// SPDX-FileCopyrightText: 2026 TovaLabs
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stepspinbox.h"

#include <QLineEdit>
#include <QTest>

#include <climits>
#include <memory>

// The width and height boxes of the main window: 32 ... 4000 in steps of 4.
class TestStepSpinBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void validate_data();
    void validate();
    void fixup_data();
    void fixup();
    void nearestMultiple_data();
    void nearestMultiple();
    void typedValueSettlesWhenEditingEnds_data();
    void typedValueSettlesWhenEditingEnds();

private:
    // Made anew before each test function by init, so no test sees the value or text another one
    // left behind.
    std::unique_ptr<StepSpinBox> m_box;
};

void TestStepSpinBox::init()
{
    // Qt Test calls init before every test function; reset deletes the previous box, and with no
    // parent the unique_ptr is its only owner.
    m_box.reset(new StepSpinBox(nullptr));
    m_box->setRange(32, 4000);
    // Both range ends, 32 and 4000, are multiples of 4, so each end is itself a value that
    // rounding can land on, as the 3999 row of fixup_data shows.
    m_box->setSingleStep(4);
    m_box->setValue(480);
}

void TestStepSpinBox::validate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    // Text that is a multiple of the step inside the range is Acceptable; 482 and 483, which a
    // plain QSpinBox would accept, stay Intermediate so that typing can go on and fixup settles
    // them later.
    QTest::newRow("multiple") << "480" << int(QValidator::Acceptable);
    QTest::newRow("maximum") << "4000" << int(QValidator::Acceptable);
    QTest::newRow("minimum") << "32" << int(QValidator::Acceptable);
    QTest::newRow("between, nearer below") << "482" << int(QValidator::Intermediate);
    QTest::newRow("between, nearer above") << "483" << int(QValidator::Intermediate);
    // What the spin box itself refuses or holds back stays as it says.
    QTest::newRow("below the range") << "3" << int(QValidator::Intermediate);
    // 40000 lies above 4000 and more digits only make it larger, so it is Invalid; 3 is
    // Intermediate because typing on can still reach a value in range, such as 32.
    QTest::newRow("above the range") << "40000" << int(QValidator::Invalid);
    QTest::newRow("empty") << "" << int(QValidator::Intermediate);
    QTest::newRow("letters") << "4a" << int(QValidator::Invalid);
}

void TestStepSpinBox::validate()
{
    QFETCH(QString, text);
    QFETCH(int, state);
    // The cursor sits at the end of the text, as it would after typing; validate takes pos by
    // reference.
    int pos = text.size();
    QCOMPARE(int(m_box->validate(text, pos)), state);
}

void TestStepSpinBox::fixup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fixed");
    QTest::newRow("multiple kept") << "480"
                                   << "480";
    // 482 is 2 above 480 and 2 below 484, a tie, and ties go down; 483 is 1 below 484 and so goes
    // up.
    QTest::newRow("482 down") << "482"
                              << "480";
    QTest::newRow("481 down") << "481"
                              << "480";
    QTest::newRow("483 up") << "483"
                            << "484";
    QTest::newRow("3998 down") << "3998"
                               << "3996";
    // 3999 is 1 below 4000, which is both a multiple of 4 and the maximum, so the text settles
    // there.
    QTest::newRow("3999 up to the maximum") << "3999"
                                            << "4000";
    // An empty text has no number to round and comes back empty.
    QTest::newRow("empty kept") << ""
                                << "";
}

void TestStepSpinBox::fixup()
{
    QFETCH(QString, text);
    QFETCH(QString, fixed);
    m_box->fixup(text);
    QCOMPARE(text, fixed);
}

void TestStepSpinBox::nearestMultiple_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("nearest");
    QTest::newRow("5 by 4") << 5 << 4 << 0 << 100 << 4;
    // 6 lies 2 from both 4 and 8; the tie resolves downward, just as 482 does in fixup.
    QTest::newRow("6 by 4, a half goes down") << 6 << 4 << 0 << 100 << 4;
    QTest::newRow("7 by 4") << 7 << 4 << 0 << 100 << 8;
    QTest::newRow("8 by 4") << 8 << 4 << 0 << 100 << 8;
    QTest::newRow("odd step, nearer above") << 5 << 3 << 0 << 100 << 6;
    QTest::newRow("odd step, nearer below") << 4 << 3 << 0 << 100 << 3;
    QTest::newRow("below zero") << -7 << 4 << -100 << 100 << -8;
    // -6 lies 2 from both -4 and -8; down means toward the smaller number, -8, not toward zero.
    QTest::newRow("below zero, a half goes down") << -6 << 4 << -100 << 100 << -8;
    QTest::newRow("step 1") << 483 << 1 << 0 << 1000 << 483;
    // A step of 0 or 1 leaves the value as it is.
    QTest::newRow("no step") << 483 << 0 << 0 << 1000 << 483;
    // The nearest multiple, 28, falls under the minimum 30, so the result is the next multiple
    // inside the range, 32; likewise 100 lies over the maximum 99, which gives 96.
    QTest::newRow("nearest under the minimum") << 30 << 4 << 30 << 100 << 32;
    QTest::newRow("nearest over the maximum") << 99 << 4 << 0 << 99 << 96;
    // INT_MAX - 3 is 2147483644, a multiple of 4; the next multiple above it, 2^31, does not fit
    // in an int. INT_MIN is itself a multiple of 4 and lies 1 below INT_MIN + 1.
    QTest::newRow("largest int") << INT_MAX << 4 << INT_MIN << INT_MAX << INT_MAX - 3;
    QTest::newRow("smallest int") << INT_MIN + 1 << 4 << INT_MIN << INT_MAX << INT_MIN;
}

void TestStepSpinBox::nearestMultiple()
{
    QFETCH(int, value);
    QFETCH(int, step);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, nearest);
    QCOMPARE(StepSpinBox::nearestMultiple(value, step, minimum, maximum), nearest);
}

void TestStepSpinBox::typedValueSettlesWhenEditingEnds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::newRow("482") << "482" << 480;
    QTest::newRow("483") << "483" << 484;
    QTest::newRow("640") << "640" << 640;
}

void TestStepSpinBox::typedValueSettlesWhenEditingEnds()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    // The spin box's own line edit, where the keystrokes land.
    QLineEdit* edit = m_box->findChild<QLineEdit*>();
    QVERIFY(edit);
    // Selecting everything lets the typed text replace 480 instead of joining it.
    edit->selectAll();
    QTest::keyClicks(m_box.get(), typed);
    // While editing goes on, the Intermediate text stays as typed and is not rounded yet.
    QCOMPARE(edit->text(), typed);
    // Return ends the editing: fixup rounds the text, 482 to 480 and 483 to 484, and the value
    // follows it.
    QTest::keyClick(m_box.get(), Qt::Key_Return);
    QCOMPARE(m_box->value(), value);
    QCOMPARE(edit->text(), QString::number(value));
}

QTEST_MAIN(TestStepSpinBox)
#include "tst_stepspinbox.moc"
