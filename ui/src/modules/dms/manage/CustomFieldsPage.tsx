import { Lock, Plus, Trash2, X } from "lucide-react";
import { useEffect, useState, type ReactNode } from "react";
import { useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import { createCustomFieldAtom, deleteCustomFieldAtom, ensureCustomFieldsAtom, loadCustomFieldsAtom, updateCustomFieldAtom } from "../state/actions";
import { libraryWrite, useLibraryWriting } from "../state/libraryWrite";
import { customFieldsAtom } from "../state/dmsAtoms";
import { customFieldTypes, fieldTypeStyle, parseOptions, remainingSuggestions } from "./fieldRules";
import { card, darkButton, fieldInput, lightButton, PageShell } from "./PageShell";
import { CalendarPicker } from "../../../kit/CalendarPicker";
import { COLOURS } from "../../../kit/tokens";
import "../../../kit/motion.css";
import "../components/dms.css";

type Tab = "system" | "required" | "optional";
const ignore = () => undefined;

function Example({ label, mark, children }: { label: string; mark: string; children: ReactNode }) {
  return (
    <div style={{ padding: "8px 0", borderBottom: `1px solid ${COLOURS.grey100}`, opacity: 0.75 }}>
      <div style={{ fontSize: 12, display: "flex", gap: 6, alignItems: "center" }}>
        {label}
        {mark === "required" && <span style={{ color: COLOURS.danger }}>*</span>}
        <span className="dms-mono" style={{ marginLeft: "auto", fontSize: 10.5, color: COLOURS.faint }}>
          {mark}
        </span>
      </div>
      {children}
    </div>
  );
}

export function CustomFieldsPage() {
  const fields = useAtomValue(customFieldsAtom);
  const ensureFields = useSetAtom(ensureCustomFieldsAtom);
  const reread = useSetAtom(loadCustomFieldsAtom);
  const create = useSetAtom(createCustomFieldAtom);
  const update = useSetAtom(updateCustomFieldAtom);
  const remove = useSetAtom(deleteCustomFieldAtom);
  const writing = useLibraryWriting();
  const [tab, setTab] = useState<Tab>("system");
  const [open, setOpen] = useState(false);
  const [name, setName] = useState("");
  const [type, setType] = useState("text");
  const [required, setRequired] = useState(false);
  const [options, setOptions] = useState("");

  useEffect(() => {
    void ensureFields();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const reset = () => {
    setOpen(false);
    setName("");
    setType("text");
    setRequired(false);
    setOptions("");
  };
  // The form is emptied once the field is stored; a failure is told and leaves it as typed.
  const add = async () => {
    if (!name.trim()) return;
    const result = await libraryWrite(() => create({ name: name.trim(), type, required, ...(type === "select" ? { options: parseOptions(options) } : {}) }), { reread });
    if (result.ok) reset();
  };
  const suggestions = remainingSuggestions(fields);
  const tabButton = (id: Tab, label: string) => (
    <button key={id} type="button" role="tab" aria-selected={tab === id} onClick={() => setTab(id)} style={{ padding: "7px 14px", border: 0, borderBottom: `2px solid ${tab === id ? COLOURS.ink : "transparent"}`, background: "transparent", fontWeight: tab === id ? 700 : 500, cursor: "pointer" }}>
      {label}
    </button>
  );

  return (
    <PageShell title="Fields" subtitle="DMS · form field configuration" width={720}>
      <div role="tablist" style={{ display: "flex", borderBottom: `1px solid ${COLOURS.border}`, marginBottom: 14 }}>
        {tabButton("system", "System")}
        {tabButton("required", "Required")}
        {tabButton("optional", fields.length ? `Optional ${fields.length}` : "Optional")}
      </div>
      {tab === "system" && (
        <div style={{ ...card, padding: 14 }}>
          <p className="dms-mono" style={{ margin: 0, fontSize: 11, color: COLOURS.muted }}>Server-managed · read-only</p>
          <p style={{ fontSize: 13 }}>These fields are automatically filled by the server. They cannot be edited or removed from the form.</p>
          {(
            [
              ["Company", "SARL Atlas Distribution"],
              ["Uploaded by", "Karim Benali"],
              ["Upload date", "25 Apr 2026, 09:41"],
              ["File type", "PDF"],
              ["File size", "2.3 MB"],
            ] as const
          ).map(([label, value]) => (
            <Example key={label} label={label} mark="server">
              <div style={{ ...fieldInput, display: "flex", alignItems: "center", gap: 6, background: COLOURS.subtle, color: COLOURS.faint }}>
                <Lock size={12} /> {value}
              </div>
            </Example>
          ))}
        </div>
      )}
      {tab === "required" && (
        <div style={{ ...card, padding: 14 }}>
          <p className="dms-mono" style={{ margin: 0, fontSize: 11, color: COLOURS.muted }}>Always on form · cannot remove</p>
          <p style={{ fontSize: 13 }}>These fields always appear in the upload and scan forms. Some are required to fill, others are optional.</p>
          <Example label="Title" mark="required">
            <input disabled placeholder="e.g. Facture N°2025-001" style={fieldInput} />
          </Example>
          <Example label="Type" mark="required">
            <select disabled style={fieldInput}>
              <option>Invoice</option>
              <option>Contract</option>
              <option>Report</option>
            </select>
          </Example>
          <Example label="Correspondent" mark="required">
            <select disabled style={fieldInput}>
              <option>Select correspondent…</option>
            </select>
          </Example>
          <Example label="Date" mark="optional">
            {/* The forms' own date field, shown as the forms show it: DD/MM/YYYY whatever the web view's locale. */}
            <fieldset disabled aria-label="Date" style={{ border: 0, padding: 0, margin: 0, minWidth: 0 }}>
              <CalendarPicker value="" onChange={ignore} />
            </fieldset>
          </Example>
          <Example label="Tags" mark="optional">
            <div style={{ display: "flex", gap: 4, fontSize: 11.5 }}>
              {["facture", "TVA", "export", "+ add tag…"].map((chip) => (
                <span key={chip} style={{ padding: "2px 8px", borderRadius: 999, background: COLOURS.grey100 }}>
                  {chip}
                </span>
              ))}
            </div>
          </Example>
          <Example label="Storage" mark="field required · filling optional">
            <div style={{ display: "flex", gap: 4, fontSize: 11.5 }}>
              <span style={{ padding: "2px 8px", borderRadius: 999, background: COLOURS.amber50 }}>Armoire A</span>
              <span style={{ padding: "2px 8px", borderRadius: 999, background: COLOURS.grey100 }}>add place…</span>
            </div>
          </Example>
        </div>
      )}
      {tab === "optional" && (
        <div>
          <div style={{ display: "flex", alignItems: "center", marginBottom: 10 }}>
            <span className="dms-mono" style={{ fontSize: 11, color: COLOURS.muted }}>User-managed optional fields</span>
            <button type="button" disabled={open} onClick={() => setOpen(true)} style={{ ...darkButton(open), marginLeft: "auto" }}>
              <Plus size={14} /> Custom field
            </button>
          </div>
          {fields.length > 0 && (
            <div style={{ ...card, marginBottom: 12 }}>
              <div style={{ padding: "8px 14px", fontSize: 11, color: COLOURS.muted, textTransform: "uppercase" }}>Active fields</div>
              {fields.map((field) => {
                const style = fieldTypeStyle(field.type);
                return (
                  <div key={field.id} data-testid="field-row" style={{ display: "flex", alignItems: "center", gap: 10, padding: "8px 14px", borderTop: `1px solid ${COLOURS.grey100}`, fontSize: 13 }}>
                    <span style={{ flex: 1 }}>
                      {field.name}
                      {field.required && <span style={{ color: COLOURS.danger }}> *</span>}
                    </span>
                    <span style={{ fontSize: 11, padding: "2px 8px", borderRadius: 999, background: style.bg, color: style.color, border: `1px solid ${style.border}` }}>{style.label}</span>
                    <button type="button" onClick={() => void libraryWrite(() => update({ id: field.id, patch: { required: !field.required } }), { reread })} style={{ border: 0, borderRadius: 6, padding: "3px 8px", fontSize: 11.5, cursor: "pointer", background: field.required ? COLOURS.red100 : COLOURS.grey100, color: field.required ? COLOURS.danger : COLOURS.muted }}>
                      {field.required ? "Required" : "Optional"}
                    </button>
                    <button type="button" aria-label={`Delete ${field.name}`} onClick={() => void libraryWrite(() => remove(field.id), { label: "write.deleting", reread })} style={{ border: 0, background: "transparent", cursor: "pointer", color: COLOURS.faint }}>
                      <Trash2 size={14} />
                    </button>
                  </div>
                );
              })}
            </div>
          )}
          {open && (
            <div role="form" aria-label="New custom field" style={{ ...card, padding: 14, marginBottom: 12 }}>
              <div style={{ display: "flex", alignItems: "center" }}>
                <strong>New custom field</strong>
                <button type="button" aria-label="Close" onClick={reset} style={{ marginLeft: "auto", border: 0, background: "transparent", cursor: "pointer" }}>
                  <X size={14} />
                </button>
              </div>
              <div style={{ fontSize: 12, margin: "10px 0 4px" }}>Type</div>
              <div style={{ display: "grid", gridTemplateColumns: "repeat(3, 1fr)", gap: 6 }}>
                {Object.entries(customFieldTypes).map(([id, style]) => (
                  <button key={id} type="button" aria-pressed={type === id} onClick={() => setType(id)} style={{ textAlign: "left", padding: "6px 8px", borderRadius: 8, cursor: "pointer", border: `1px solid ${type === id ? style.border : COLOURS.border}`, background: type === id ? style.bg : COLOURS.surface, color: type === id ? style.color : COLOURS.grey700 }}>
                    <div style={{ fontSize: 12.5, fontWeight: 600 }}>{style.label}</div>
                    <div style={{ fontSize: 11 }}>{style.description}</div>
                  </button>
                ))}
              </div>
              <label style={{ display: "block", fontSize: 12, marginTop: 10 }}>
                Field name *
                <input aria-label="Field name *" value={name} placeholder="e.g. Contract Number" onChange={(e) => setName(e.target.value)} onKeyDown={(e) => e.key === "Enter" && void add()} style={fieldInput} />
              </label>
              {type === "select" ? (
                <label style={{ display: "block", fontSize: 12, marginTop: 8 }}>
                  Options (comma-separated)
                  <input aria-label="Options (comma-separated)" value={options} placeholder="Option A, Option B" onChange={(e) => setOptions(e.target.value)} style={fieldInput} />
                </label>
              ) : (
                <label style={{ display: "flex", gap: 6, fontSize: 12.5, marginTop: 8 }}>
                  <input type="checkbox" checked={required} onChange={(e) => setRequired(e.target.checked)} /> Required
                </label>
              )}
              <div style={{ display: "flex", gap: 8, marginTop: 10 }}>
                <button type="button" disabled={!name.trim() || writing} onClick={() => void add()} style={darkButton(!name.trim() || writing)}>
                  Add field
                </button>
                <button type="button" onClick={reset} style={lightButton}>
                  Cancel
                </button>
              </div>
            </div>
          )}
          {suggestions.length > 0 ? (
            <div style={{ ...card, padding: 14 }}>
              <div style={{ fontSize: 11, color: COLOURS.muted, textTransform: "uppercase", marginBottom: 8 }}>Add from suggestions</div>
              <div style={{ display: "flex", flexWrap: "wrap", gap: 6 }}>
                {suggestions.map((suggestion) => (
                  <button key={suggestion.key} type="button" onClick={() => void libraryWrite(() => create({ key: suggestion.key, name: suggestion.name, type: suggestion.type, required: false }), { reread })} style={{ ...lightButton, height: 30, fontSize: 12 }}>
                    {`+ ${suggestion.name}`} <span className="dms-mono" style={{ fontSize: 10, color: COLOURS.faint }}>{suggestion.type.toUpperCase()}</span> →
                  </button>
                ))}
              </div>
            </div>
          ) : (
            !open && <p style={{ fontSize: 13, color: COLOURS.muted }}>All suggestions have been added.</p>
          )}
        </div>
      )}
    </PageShell>
  );
}
