#pragma once
// The words under which the gateway's log writes API values. Every table
// answers any value: values without a text of their own give the table's
// default. Where the API library's names are the log's words these forward
// to them; the others are the gateway's own.

namespace ArdoVizedo {

// Message type numbers: "Unspecified" for a number that names no type
// (113 is "MaxSize").
const char* MessageTypeName(int value);
// The intercom status of SetIntercomResponse and IntercomStatusChanged.
const char* ConnectionStateName(int value);
// ChangeRequest "type"; 16 and others "Unspecified".
const char* ChangeTypeName(int value);
// KeyChangeResponse "result": "Unknown" below 0 and above 12.
const char* KeyChangeResultName(int value);
const char* PortChangeResultName(int value);
const char* ResourceChangeSummaryName(int value);
// The "result" of the party line, special list, IFB, IFB special list and
// assignment group change responses.
const char* ChangeResultName(int value);

// File operation results: "Invalid" for values outside their enumeration.
const char* OpenFileResultName(int value);
const char* SaveFileResultName(int value);
const char* MergeFileResultName(int value);
// ExportExcelResponse "result": "Invalid" for 2 and values outside.
const char* ExportResultName(int value);

// The kinds of view a desktop subscribes to (UnsubscribeRequest "type"),
// not the function types: 255 "Invalid", unknown values "Unspecified".
const char* ResourceTypeName(int value);

} // namespace ArdoVizedo
