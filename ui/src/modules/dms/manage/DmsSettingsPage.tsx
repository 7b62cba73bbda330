import { X } from "lucide-react";
import { useState } from "react";
import { useAtomValue } from "../../../shell/state/jotai";
import { toast } from "../../../shell/toast";
import { dmsSettingsAtom, updateDmsSettings } from "../state/settings.store";
import { card, darkButton, fieldInput, lightButton, PageShell } from "./PageShell";
import { COLOURS } from "../../../kit/tokens";

export const COMMON_UPLOAD_EXTENSIONS = ["pdf", "jpg", "jpeg", "png", "gif", "webp", "doc", "docx", "xls", "xlsx", "ppt", "pptx", "txt", "md", "csv", "mp4", "mov", "mp3", "zip", "7z"];

/** The typed extension as stored: lower case, trimmed, without its leading dot. */
export const typedExtension = (text: string) => text.trim().toLowerCase().replace(/^\./, "");

export function DmsSettingsPage() {
  const settings = useAtomValue(dmsSettingsAtom);
  const [typed, setTyped] = useState("");
  const [size, setSize] = useState(String(settings.maxSizeMb));
  const exts = settings.allowedExts;
  const add = (raw: string) => {
    const ext = typedExtension(raw);
    if (!ext || exts.includes(ext)) return;
    updateDmsSettings({ allowedExts: [...exts, ext] });
    setTyped("");
  };
  const saveSize = () => {
    const value = Math.max(1, Math.round(Number(size) || 0));
    updateDmsSettings({ maxSizeMb: value });
    setSize(String(value));
    toast.success(`Max upload size set to ${value} MB`);
  };
  return (
    <PageShell title="DMS Settings" subtitle="Restrict which file types can be uploaded and set a hard size limit. Stored locally on this device.">
      <section aria-label="Allowed file types" style={{ ...card, padding: 14, marginBottom: 12 }}>
        <h2 style={{ fontSize: 14, margin: "0 0 4px" }}>Allowed file types</h2>
        <p style={{ margin: "0 0 10px", fontSize: 12, color: COLOURS.muted }}>{exts.length === 0 ? "any extension allowed" : `${exts.length} restriction(s)`}</p>
        <div style={{ display: "flex", flexWrap: "wrap", gap: 6, marginBottom: 10 }}>
          {exts.length === 0 && <p style={{ margin: 0, fontSize: 12.5, color: COLOURS.muted }}>Empty list = no restriction. Add an extension below to enforce a whitelist.</p>}
          {exts.map((ext) => (
            <button key={ext} type="button" title="Remove" onClick={() => updateDmsSettings({ allowedExts: exts.filter((e) => e !== ext) })} style={{ display: "inline-flex", alignItems: "center", gap: 4, padding: "3px 9px", borderRadius: 999, border: 0, background: COLOURS.ink, color: COLOURS.surface, fontSize: 12, cursor: "pointer" }}>
              {`.${ext.toUpperCase()}`} <X size={11} />
            </button>
          ))}
        </div>
        <div style={{ display: "flex", gap: 8 }}>
          <input aria-label="Extension" value={typed} placeholder="e.g. pdf" onChange={(e) => setTyped(e.target.value)} onKeyDown={(e) => e.key === "Enter" && add(typed)} style={{ ...fieldInput, width: 200 }} />
          <button type="button" onClick={() => add(typed)} style={darkButton()}>
            Add
          </button>
        </div>
        <div style={{ display: "flex", flexWrap: "wrap", gap: 4, marginTop: 10, alignItems: "center" }}>
          <span style={{ fontSize: 11.5, color: COLOURS.muted }}>Common</span>
          {COMMON_UPLOAD_EXTENSIONS.filter((ext) => !exts.includes(ext)).map((ext) => (
            <button key={ext} type="button" onClick={() => add(ext)} style={{ padding: "2px 7px", borderRadius: 999, border: `1px solid ${COLOURS.border}`, background: COLOURS.surface, fontSize: 11.5, cursor: "pointer" }}>
              {`+.${ext}`}
            </button>
          ))}
        </div>
        {exts.length > 0 && (
          <button
            type="button"
            onClick={() => {
              updateDmsSettings({ allowedExts: [] });
              toast.info("All file types now allowed");
            }}
            style={{ ...lightButton, marginTop: 10 }}
          >
            Clear list (allow any type)
          </button>
        )}
      </section>
      <section aria-label="Max upload size" style={{ ...card, padding: 14 }}>
        <h2 style={{ fontSize: 14, margin: "0 0 4px" }}>Max upload size</h2>
        <p style={{ margin: "0 0 10px", fontSize: 12, color: COLOURS.muted }}>Hard cap before the file even leaves the browser. Backend ceiling is 256 MB.</p>
        <div style={{ display: "flex", gap: 8, alignItems: "center" }}>
          <input aria-label="Max upload size (MB)" type="number" min={1} max={256} value={size} onChange={(e) => setSize(e.target.value)} style={{ ...fieldInput, width: 120 }} />
          <span style={{ fontSize: 13 }}>MB</span>
          <button type="button" onClick={saveSize} style={darkButton()}>
            Save
          </button>
        </div>
      </section>
    </PageShell>
  );
}
