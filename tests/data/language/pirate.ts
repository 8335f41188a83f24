<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MainWindow</name>
    <message>
        <source>Custom</source>
        <translation>Me own</translation>
    </message>
</context>
<context>
    <name>MainWindowClass</name>
    <message>
        <source>Options</source>
        <translation>Choices, matey</translation>
    </message>
</context>
</TS>
