// The fields step: describe the page, read its text if wanted, and save it.
import { Check, ChevronLeft, FileText, Info, ScanText } from "lucide-react";
import { useEffect, useState, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { userAtom, currentCompanyAtom, useKeptDraft } from "../../../../shell/session";
import { useAtomValue } from "../../../../shell/state/jotai";
import { InPageTabs } from "../../../../shell/tabs";
import { Avatar } from "../../components/kit";
import { useCorrespondents } from "../../components/useCorrespondents";
import { dataUrlBytes } from "../../lib/dataUrlBytes";
import { formatFileSize } from "../../lib/fileSize";
import { wait } from "../../lib/wait";
import { archivePlacesAtom, customFieldsAtom, tagNamesAtom } from "../../state/dmsAtoms";
import { DescribeFields } from "../fields/DescribeFields";
import { InfoCell as Cell } from "../fields/InfoCell";
import { formatLongDate, today } from "../../../../kit/dates";
import { DescribeSummary } from "../fields/DescribeSummary";
import { customValuesByKey, lacksNothing, missingBeforeSave } from "../fields/fieldsRules";
import { hasUnreadableAmount } from "../../lib/amountField";
import { useDescribeFields, type DescribeDraft } from "../fields/useDescribeFields";
import { useLoadedOnce } from "../fields/useLoadedOnce";
import { runOcr } from "../ocr/runOcr";
import { scanFilterAtom, scanFlippedAtom, scanRotationAtom } from "../scan/scanCells";
import { scanFilter } from "../scan/scanFilters";
import { MONO, SANS } from "./ScanParts";
import { COLOURS } from "../../../../kit/tokens";

export interface ScanFieldsResult {
  title: string;
  type: string;
  client: string;
  tags: string[];
  date: string;
  archive: string;
  /** The typed custom values by each field's stored key. */
  fields: Record<string, string>;
  croppedImage: string;
  originalImage: string;
  capturedAt: string;
}

export interface FieldsStepProps {
  croppedImage: string;
  originalImage: string;
  /** Resolves true once the document is stored. */
  onSave: (result: ScanFieldsResult) => Promise<boolean>;
  onEditImage: () => void;
}

const MIN_SAVING_MS = 600;
const sizeOf = (dataUrl: string) => formatFileSize(dataUrlBytes(dataUrl));
const when = () => formatLongDate(new Date(), "en", "moment");

export function FieldsStep({ croppedImage, originalImage, onSave, onEditImage }: FieldsStepProps) {
  useLoadedOnce();
  const { t } = useTranslation("common");
  const { clients, note: clientsNote } = useCorrespondents();
  const tagNames = useAtomValue(tagNamesAtom);
  const places = useAtomValue(archivePlacesAtom);
  const customFields = useAtomValue(customFieldsAtom);
  const user = useAtomValue(userAtom);
  const company = useAtomValue(currentCompanyAtom);
  const rotation = useAtomValue(scanRotationAtom);
  const flipped = useAtomValue(scanFlippedAtom);
  const filter = useAtomValue(scanFilterAtom);

  const [tab, setTab] = useState("fields");
  const [saving, setSaving] = useState(false);
  const [saved, setSaved] = useState(false);
  // A failed run is said as a failure, never shown as the page's text, and can be run again.
  const [ocr, setOcr] = useState<{ state: "idle" | "running" | "failed" } | { state: "done"; text: string }>({ state: "idle" });

  // What was typed outlives an expired session, with the page the wizard keeps.
  const { restored, keep } = useKeptDraft<DescribeDraft>("dms.scan.fields");
  const describe = useDescribeFields(() => ({ title: "Scanned document", type: "invoice", client: "", tags: ["scan"], date: today() }), clients, restored);
  useEffect(() => keep(describe.draft), [keep, describe.draft]);
  const { form, chosenPlaces, customValues } = describe;
  const size = sizeOf(croppedImage);
  const missing = missingBeforeSave(form.type, customFields, customValues);

  const canSave = !saving && form.title.trim() !== "" && lacksNothing(missing) && !hasUnreadableAmount(customValuesByKey(customFields, customValues));
  const save = async () => {
    if (!canSave) return;
    setSaving(true);
    const result: ScanFieldsResult = {
      ...form,
      archive: chosenPlaces.map((place) => place.id).join(","),
      fields: customValuesByKey(customFields, customValues),
      croppedImage,
      originalImage,
      capturedAt: new Date().toISOString(),
    };
    const [stored] = await Promise.all([onSave(result).catch(() => false), wait(MIN_SAVING_MS)]);
    setSaving(false);
    if (stored) {
      setSaved(true);
      setTimeout(() => setSaved(false), 3000);
    }
  };

  const readText = async () => {
    if (ocr.state === "running" || ocr.state === "done") return;
    setOcr({ state: "running" });
    setOcr(
      await runOcr(croppedImage).then(
        (result) => ({ state: "done", text: result.text }),
        () => ({ state: "failed" }),
      ),
    );
  };

  const systemInfo = (
    <div style={{ display: "grid", gridTemplateColumns: "1fr 1fr", gap: 8, fontSize: 12 }}>
      <InfoCell name="Captured by">
        {user ? (
          <span style={{ display: "inline-flex", alignItems: "center", gap: 6 }}>
            <Avatar name={user.username || user.email} size={20} /> {user.username} <span style={{ color: COLOURS.faint }}>{user.email}</span>
          </span>
        ) : (
          "—"
        )}
      </InfoCell>
      <InfoCell name="Captured at">{when()}</InfoCell>
      <InfoCell name="File size">{size} (JPEG)</InfoCell>
      <InfoCell name="Company">{company?.name ?? "—"}</InfoCell>
    </div>
  );

  return (
    <div style={{ flex: 1, display: "flex", minHeight: 0, background: COLOURS.sand150, fontFamily: SANS }}>
      <div style={{ width: "42%", background: COLOURS.black, color: COLOURS.surface, display: "flex", flexDirection: "column" }}>
        <div style={{ display: "flex", alignItems: "center", gap: 8, padding: 10 }}>
          <button type="button" onClick={onEditImage} title="Edit image" aria-label="Edit image" style={{ border: 0, background: "rgba(255,255,255,.12)", color: COLOURS.surface, borderRadius: 8, width: 30, height: 30, cursor: "pointer" }}>
            <ChevronLeft size={16} />
          </button>
          <span style={{ flex: 1, fontSize: 13, fontWeight: 600 }}>{form.title || "Scanned document"}</span>
          <span style={{ fontFamily: MONO, fontSize: 9 }}>JPEG</span>
        </div>
        <div style={{ flex: 1, display: "flex", alignItems: "center", justifyContent: "center", minHeight: 0, padding: 12 }}>
          <img src={croppedImage} alt="Page to save" style={{ maxWidth: "100%", maxHeight: "100%", objectFit: "contain" }} />
        </div>
      </div>
      <div style={{ flex: 1, overflow: "auto", padding: "16px 20px" }}>
        <div style={{ display: "flex", alignItems: "center", gap: 12 }}>
          <div style={{ flex: 1 }}>
            <h1 style={{ margin: 0, fontSize: 18 }}>Scan Document</h1>
            <div style={{ fontFamily: MONO, fontSize: 10, color: COLOURS.muted }}>
              JPEG · {size} · {formatLongDate(new Date(), "en", "dayMonth")}
            </div>
          </div>
          <button
            type="button"
            onClick={() => void save()}
            disabled={!canSave}
            style={{ padding: "8px 16px", borderRadius: 8, border: 0, background: COLOURS.text, color: COLOURS.surface, fontWeight: 600, cursor: canSave ? "pointer" : "default", opacity: canSave ? 1 : 0.5, display: "inline-flex", alignItems: "center", gap: 6 }}
          >
            {saved && !saving && <Check size={14} />}
            {saving ? "Saving…" : saved ? "Saved" : "Save"}
          </button>
        </div>
        <DescribeSummary form={form} clients={clients} missing={missing} labelFont={MONO} />
        <InPageTabs
          tabs={[
            { id: "fields", icon: FileText, label: "Fields" },
            { id: "meta", icon: Info, label: "Metadata" },
            { id: "ocr", icon: ScanText, label: "OCR" },
          ]}
          active={tab}
          onChange={setTab}
        />
        {tab === "fields" && (
          <DescribeFields
            {...describe.bound}
            clients={clients}
            clientsNote={clientsNote}
            tagNames={tagNames}
            places={places}
            customFields={customFields}
            systemInfo={systemInfo}
          />
        )}
        {tab === "meta" && (
          <div style={{ display: "grid", gridTemplateColumns: "1fr 1fr", gap: 8, fontSize: 12, marginTop: 12 }}>
            <InfoCell name="Date captured">{when()}</InfoCell>
            <InfoCell name="File size">{size} (cropped)</InfoCell>
            <InfoCell name="Original size">{sizeOf(originalImage)}</InfoCell>
            <InfoCell name="Format">JPEG · sRGB</InfoCell>
            <InfoCell name="Rotation">{rotation ? `${rotation}°` : "None"}</InfoCell>
            <InfoCell name="Flipped">{flipped ? "Yes" : "No"}</InfoCell>
            <InfoCell name="Filter">{filter !== "none" ? scanFilter(filter).label : "None"}</InfoCell>
            <InfoCell name="Device">{navigator.userAgent.includes("Mobile") ? "Mobile" : "Desktop"}</InfoCell>
          </div>
        )}
        {tab === "ocr" && (
          <div style={{ marginTop: 12 }}>
            {ocr.state === "done" ? (
              <pre style={{ fontFamily: MONO, fontSize: 11, whiteSpace: "pre-wrap", background: COLOURS.surface, border: `1px solid ${COLOURS.border}`, borderRadius: 8, padding: 10 }}>{ocr.text}</pre>
            ) : (
              <>
                {ocr.state === "failed" ? (
                  <p role="status" style={{ fontSize: 12, color: COLOURS.danger }}>
                    {t("capture.ocrFailed")}
                  </p>
                ) : (
                  <p style={{ fontSize: 12, color: COLOURS.muted }}>Run OCR to extract text from this document</p>
                )}
                <button type="button" disabled={ocr.state === "running"} onClick={() => void readText()} style={{ padding: "6px 12px", borderRadius: 8, border: `1px solid ${COLOURS.grey300}`, background: COLOURS.surface, cursor: "pointer" }}>
                  {ocr.state === "running" ? "Running OCR…" : "Run OCR"}
                </button>
              </>
            )}
          </div>
        )}
      </div>
    </div>
  );
}

function InfoCell({ name, children }: { name: string; children: ReactNode }) {
  return (
    <Cell name={name} labelFont={MONO}>
      {children}
    </Cell>
  );
}
