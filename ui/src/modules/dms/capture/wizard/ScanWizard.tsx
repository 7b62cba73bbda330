// The scan page: capture, edit, fields, and the upload of the finished page.
import { useKeptDraft } from "../../../../shell/session";
import { useAtomValue, useSetAtom, useStore } from "../../../../shell/state/jotai";
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router-dom";
import { uploadDocumentAtom } from "../../state/upload";
import { uploadWrite } from "../../api/uploadSend";
import { fromPress } from "../../../../shell/api";
import { archivePlacesAtom, clientsAtom } from "../../state/dmsAtoms";
import type { DmsUploadInput } from "../../state/types";
import { today } from "../../../../kit/dates";
import { errorMessage } from "../../../../kit/loadable";
import { clientToSend, describedValues } from "../fields/fieldsRules";
import { insetCorners, type Corners } from "../scan/corners";
import { detectDocumentCorners } from "../scan/detectCorners";
import { applyImageTransform } from "../scan/imageTransform";
import { clearAppliedCropAtom, resetScanStateAtom, scanCornersAtom } from "../scan/scanCells";
import { warpDocument } from "../scan/warpDocument";
import { afterCapture, DEFAULT_SCAN_SETTINGS, type ScanSettings } from "../scan/wizardRules";
import { CaptureStep } from "./CaptureStep";
import { CropStep } from "./CropStep";
import { FieldsStep, type ScanFieldsResult } from "./FieldsStep";
import { MONO, SANS, StepBar, type ScanStepId } from "./ScanParts";
import { useCameraToolsLoading } from "./useCameraToolsLoading";
import { COLOURS } from "../../../../kit/tokens";
import "../../../../kit/motion.css";
import "../../components/dms.css";

async function fileOf(dataUrl: string, name: string): Promise<File> {
  const blob = await (await fetch(dataUrl)).blob();
  return new File([blob], name, { type: "image/jpeg" });
}

/** The page being described, kept over an expired session with the fields step's form. */
interface ScanDraft {
  captured: string;
  cropped: string;
  size: { width: number; height: number };
}

export function ScanWizard() {
  const { t } = useTranslation("common");
  const preparingTools = useCameraToolsLoading();
  const navigate = useNavigate();
  const store = useStore();
  const upload = useSetAtom(uploadDocumentAtom);
  const resetScanState = useSetAtom(resetScanStateAtom);
  const clearAppliedCrop = useSetAtom(clearAppliedCropAtom);
  const clients = useAtomValue(clientsAtom);
  const { restored, keep } = useKeptDraft<ScanDraft>("dms.scan");
  const [step, setStep] = useState<ScanStepId>(restored ? "fields" : "capture");
  const [captured, setCaptured] = useState(restored?.captured ?? "");
  const [size, setSize] = useState(restored?.size ?? { width: 1280, height: 720 });
  const [cropped, setCropped] = useState(restored?.cropped ?? "");
  useEffect(() => keep(step === "fields" && cropped ? { captured, cropped, size } : undefined), [keep, step, captured, cropped, size]);
  const [settings, setSettings] = useState<ScanSettings>(DEFAULT_SCAN_SETTINGS);
  const [message, setMessage] = useState<string | null>(null);
  const saving = useRef(false);
  const sentFile = useRef<{ image: string; file: File } | null>(null);

  const resetAll = () => {
    resetScanState();
    setStep("capture");
    setCaptured("");
    setCropped("");
  };

  const onCapture = async (image: string, width: number, height: number) => {
    clearAppliedCrop();
    setCaptured(image);
    setSize({ width, height });
    const next = afterCapture(settings);
    if (next.step === "edit") return setStep("edit");
    if (next.image === "as-captured") {
      setCropped(image);
      return setStep("fields");
    }
    const set = store.get(scanCornersAtom);
    const corners: Corners = (await detectDocumentCorners(image)) ?? (set.length === 4 ? set : insetCorners(width, height));
    const warped = await warpDocument(image, corners).catch(() => image);
    setCropped(await applyImageTransform({ src: warped, rotation: 0, flipped: false, filterCss: "none", format: "image/jpeg", quality: 0.95 }));
    setStep("fields");
  };

  const onSave = async (result: ScanFieldsResult): Promise<boolean> => {
    if (saving.current) return false;
    saving.current = true;
    setMessage(null);
    // The same page is the same file on a second try, so an upload whose answer was lost is looked for, not sent again.
    const kept = sentFile.current?.image === result.croppedImage ? sentFile.current.file : null;
    const name = kept?.name ?? `scan-${Date.now()}.jpg`;
    // The upload runs from the press: the page's encoding into a file comes before its request.
    try {
      return await fromPress(uploadWrite(name), async (pressed) => {
        const file = kept ?? (await fileOf(result.croppedImage, name));
        sentFile.current = { image: result.croppedImage, file };
        const ids = result.archive ? result.archive.split(",") : [];
        const places = store.get(archivePlacesAtom);
        const input: DmsUploadInput = {
          file,
          title: result.title,
          type: result.type,
          client: clientToSend(result.client, clients.map((c) => c.id)),
          tags: result.tags,
          ...describedValues(result.fields),
          date: result.date || today(),
          archivePlaces: ids.map((id) => places.find((place) => place.id === id)).filter((place) => place !== undefined),
        };
        const stored = await upload(input, pressed);
        // A failed upload keeps the page and its description for another try.
        if (!stored) return false;
        resetAll();
        navigate("/dms/main");
        return true;
      });
    } catch (error) {
      // The page and its description stay for another try; the message says what failed.
      setMessage(t("capture.scanSaveFailed", { reason: errorMessage(error, t("capture.unexpectedError")) }));
      return false;
    } finally {
      saving.current = false;
    }
  };

  return (
    <div style={{ display: "flex", flexDirection: "column", height: "100%", minHeight: 480, fontFamily: SANS, background: step === "fields" ? COLOURS.sand150 : COLOURS.black }}>
      <div style={{ background: COLOURS.surface, display: "flex", alignItems: "center" }}>
        <StepBar current={step} onBack={step === "edit" ? () => setStep("capture") : step === "fields" ? () => setStep("edit") : undefined} />
        {preparingTools && (
          <span role="status" style={{ marginInlineStart: "auto", padding: "0 12px", fontFamily: MONO, fontSize: 10, color: COLOURS.muted }}>
            {t("capture.preparingCameraTools")}
          </span>
        )}
      </div>
      {step === "capture" && <CaptureStep onCapture={(image, w, h) => void onCapture(image, w, h)} scanSettings={settings} onScanSettingsChange={setSettings} />}
      {step === "edit" && captured && (
        <CropStep
          image={captured}
          imgW={size.width}
          imgH={size.height}
          defaultMode={settings.defaultCropMode}
          autoStart={settings.editAfterCrop}
          onConfirm={(image) => {
            setCropped(image);
            setStep("fields");
          }}
        />
      )}
      {step === "fields" && cropped && <FieldsStep croppedImage={cropped} originalImage={captured} onSave={onSave} onEditImage={() => setStep("edit")} />}
      {message && (
        <div role="alert" style={{ position: "fixed", left: "50%", bottom: 24, transform: "translateX(-50%)", fontFamily: MONO, fontSize: 11, fontWeight: 700, color: COLOURS.danger, background: COLOURS.dangerSurface, border: `1px solid ${COLOURS.red300}`, borderRadius: 8, padding: "8px 14px" }}>
          {message}
        </div>
      )}
    </div>
  );
}
