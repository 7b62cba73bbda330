import { documentTypeStyle } from "../../src/modules/dms/lib/constants";
import { customFieldKey } from "../../src/modules/dms/lib/customFieldKey";
import { formatFileSize } from "../../src/modules/dms/lib/fileSize";
import {
  coarserGrouping,
  docExtension,
  filterDocuments,
  finerGrouping,
  formatDocDate,
  formatGroupLabel,
  groupDocuments,
} from "../../src/modules/dms/lib/helpers";
import { mimeLabel } from "../../src/modules/dms/lib/mimeLabel";
import type { DmsDocument } from "../../src/modules/dms/state/types";

// Document dates are calendar days; a zone west of UTC shows any UTC slip as the day before.
process.env.TZ = "America/Sao_Paulo";

const doc = (over: Partial<DmsDocument>): DmsDocument =>
  ({ id: "d", client: "", title: "", type: "invoice", date: "2024-03-05", tags: [], meta: { ref: "" }, ...over }) as DmsDocument;

describe("formatFileSize", () => {
  it.each([
    [null, "—"],
    [undefined, "—"],
    [0, "0 B"],
    [1023, "1023 B"],
    [1024, "1.0 KB"],
    [1_048_576, "1.00 MB"],
  ])("%s bytes → %s", (bytes, text) => expect(formatFileSize(bytes)).toBe(text));
});

describe("document dates", () => {
  it.each([
    ["2024-03-05", "5 mars 2024"],
    ["2024-01-01", "1 janv. 2024"],
    ["", "—"],
    ["not a date", "—"],
  ])("formatDocDate(%j) = %j", (date, text) => expect(formatDocDate(date)).toBe(text));

  it.each([
    ["2024-03", "month", "mars 2024"],
    ["2024-03-05", "day", "5 mars 2024"],
    ["2024", "year", "2024"],
    ["", "month", "—"],
  ] as const)("group label of %j by %s is %j", (key, by, text) => expect(formatGroupLabel(key, by)).toBe(text));

  it("groups newest key first and keeps the order inside a group", () => {
    const docs = [doc({ id: "a", date: "2024-03-05" }), doc({ id: "b", date: "2025-01-02" }), doc({ id: "c", date: "2024-03-20" })];
    expect(groupDocuments(docs, "month").map((g) => [g.key, g.docs.map((d) => d.id)])).toEqual([
      ["2025-01", ["b"]],
      ["2024-03", ["a", "c"]],
    ]);
  });

  it.each([
    ["day", "month", "day"],
    ["month", "year", "day"],
    ["year", "year", "month"],
  ] as const)("%s: coarser %s, finer %s", (by, coarser, finer) => {
    expect(coarserGrouping(by)).toBe(coarser);
    expect(finerGrouping(by)).toBe(finer);
  });
});

describe("docExtension", () => {
  it.each([
    ["Facture.PDF", undefined, "pdf"],
    ["memo", undefined, "file"],
    ["rapport annuel", "application/pdf", "pdf"],
    ["Rapport v1.2", "application/pdf", "pdf"],
    ["scan du reçu", "image/jpeg", "jpg"],
    ["x.verylongext", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "xlsx"],
    ["", "application/x-custom", "file"],
    ["", undefined, "file"],
  ])("title %j, type %j → %j", (title, mimeType, ext) => expect(docExtension({ title, mimeType })).toBe(ext));
});

describe("filterDocuments", () => {
  const clients = [
    { id: "c1", name: "Sarl Hauts Plateaux Négoce", ref: "CLT-001", city: "Sétif" },
    { id: "c2", name: "Eurl Casbah Services", ref: "CLT-002", city: "Alger" },
  ];
  const docs = [
    doc({ id: "1", title: "Facture A.pdf", client: "c2", tags: ["tva", "urgent"] }),
    doc({ id: "2", title: "Contrat.docx", client: "c1", tags: ["tva"], ocrText: "maintenance annuelle" }),
    doc({ id: "3", title: "Reçu.png", client: "c2", tags: [], meta: { ref: "RC-42" } as DmsDocument["meta"] }),
  ];
  it.each([
    [["", "all", [], []], ["1", "2", "3"]],
    [["", "c2", [], []], ["1", "3"]],
    [["", "all", ["tva", "urgent"], []], ["1"]],
    [["", "all", [], ["PDF", "png"]], ["1", "3"]],
    [["MAINTENANCE", "all", [], []], ["2"]],
    [["rc-42", "all", [], []], ["3"]],
    [["casbah", "all", [], []], ["1", "3"]],
    [["urgent", "all", [], []], ["1"]],
  ] as const)("%j → %j", ([search, clientId, tags, types], expected) => {
    expect(filterDocuments(docs, search, clientId, tags, types, clients).map((d) => d.id)).toEqual(expected);
  });
});

describe("documentTypeStyle", () => {
  it.each([
    ["invoice", "Facture"],
    ["contract", "Contrat"],
    ["devis", "devis"],
    ["other", "other"],
    ["", "—"],
  ])("main tag %j reads %j", (type, label) => expect(documentTypeStyle(type).label).toBe(label));
});

describe("format labels and families", () => {
  it.each([
    ["application/pdf", "x", "PDF"],
    ["", "photo.tif", "TIFF"],
    ["application/x-msdownload", "setup.exe", "EXE"],
    ["application/x-rar", "a.rar", "X-RAR"],
    ["application/vnd.oasis.opendocument.text", "lettre.odt", "ODT"],
    ["application/vnd.oasis.opendocument.text", "", "FILE"],
    ["", "", "—"],
    ["", "archive.7z", "7Z"],
  ])("mimeLabel(%j, %j) = %j", (mime, name, label) => expect(mimeLabel(mime, name)).toBe(label));
});

describe("customFieldKey", () => {
  it.each([
    ["Contract Number", "contract_number"],
    ["Référence", "r_f_rence"],
    ["  Due-Date 2 ", "due_date_2"],
    ["***", "f_1700000000000"],
  ])("%j → %j", (name, key) => expect(customFieldKey(name, () => 1_700_000_000_000)).toBe(key));
});
