// The describing form shared by the scan wizard and the upload page: required fields with the tag
// input, storage places and the company's custom fields.
import { Plus, X } from "lucide-react";
import { useState, type ReactNode } from "react";
import { Link } from "react-router-dom";
import { TagInput } from "../../components/kit";
import { documentTypes } from "../../lib/constants";
import type { ArchivePlace, CustomField, DmsClient } from "../../state/types";
import { makeMainTag, shownCustomValue } from "./fieldsRules";
import { isAmountField, storedAmount } from "../../lib/amountField";
import { FieldRefusal } from "../../components/FieldRefusal";
import { CalendarPicker } from "../../../../kit/CalendarPicker";
import { COLOURS } from "../../../../kit/tokens";

export interface DescribeForm {
  title: string;
  type: string;
  client: string;
  tags: string[];
  date: string;
}

const label = { display: "block", fontSize: 11, fontWeight: 600, color: COLOURS.grey700, marginBottom: 4 } as const;
const input = { width: "100%", boxSizing: "border-box", padding: "7px 9px", border: `1px solid ${COLOURS.border}`, borderRadius: 8, fontSize: 13, background: COLOURS.surface } as const;
const section = { fontSize: 10, fontWeight: 700, textTransform: "uppercase", letterSpacing: 0.6, color: COLOURS.muted, margin: "16px 0 8px" } as const;
const Required = () => <span style={{ color: COLOURS.danger }}> *</span>;

export function Field({ name, children, required }: { name: string; children: ReactNode; required?: boolean }) {
  return (
    <label style={{ display: "block", marginBottom: 10 }}>
      <span style={label}>
        {name}
        {required && <Required />}
      </span>
      {children}
    </label>
  );
}

export interface DescribeFieldsProps {
  form: DescribeForm;
  onForm: (form: DescribeForm) => void;
  clients: readonly DmsClient[];
  /** Why no correspondent is offered, shown under the empty menu. */
  clientsNote: string | null;
  tagNames: readonly string[];
  places: readonly ArchivePlace[];
  chosenPlaces: ArchivePlace[];
  onChosenPlaces: (places: ArchivePlace[]) => void;
  customFields: readonly CustomField[];
  customValues: Record<string, string>;
  onCustomValues: (values: Record<string, string>) => void;
  systemInfo: ReactNode;
}

export function DescribeFields(props: DescribeFieldsProps) {
  const { form, onForm, clients, places, chosenPlaces, customFields, customValues } = props;
  const [placesOpen, setPlacesOpen] = useState(false);
  const left = places.filter((place) => !chosenPlaces.some((chosen) => chosen.id === place.id));
  const setValue = (id: string, value: string) => props.onCustomValues({ ...customValues, [id]: value });
  const customField = (field: CustomField) => (
    <Field key={field.id} name={field.name} required={field.required}>
      <CustomInput field={field} value={shownCustomValue(field, customValues)} onChange={(value) => setValue(field.id, value)} />
    </Field>
  );
  const optionalFields = customFields.filter((field) => !field.required);

  return (
    <div>
      <div style={section}>Required</div>
      <Field name="Title" required>
        <input dir="auto" aria-label="Title" style={input} value={form.title} onChange={(e) => onForm({ ...form, title: e.target.value })} />
      </Field>
      <Field name="Correspondent" required>
        <select aria-label="Correspondent" style={input} value={form.client} disabled={clients.length === 0} onChange={(e) => onForm({ ...form, client: e.target.value })}>
          {clients.length === 0 && <option value="">—</option>}
          {clients.map((client) => (
            <option key={client.id} value={client.id}>
              {client.name}
            </option>
          ))}
        </select>
        {props.clientsNote && (
          <span role="note" style={{ display: "block", marginTop: 4, fontSize: 11, color: COLOURS.muted }}>
            {props.clientsNote}
          </span>
        )}
      </Field>
      {/* The program's own date field: DD/MM/YYYY whatever the web view's locale; it captions itself. */}
      <div role="group" aria-label="Date" style={{ marginBottom: 10 }}>
        <CalendarPicker value={form.date} onChange={(date) => onForm({ ...form, date })} />
      </div>
      <div style={{ marginBottom: 10 }}>
        <span style={label}>
          Tags <span style={{ fontWeight: 400, color: COLOURS.faint }}>(★ = main tag · click ★ on a tag to make it main)</span>
        </span>
        <TagInput
          tags={form.tags}
          onChange={(tags) => onForm({ ...form, tags })}
          suggestions={[...documentTypes, ...props.tagNames]}
          mainTag={form.type}
          onMainTagChange={(tag) => onForm({ ...form, ...makeMainTag(form, tag) })}
        />
      </div>
      {customFields.filter((field) => field.required).map(customField)}

      <div style={section}>
        Storage <span style={{ fontWeight: 400, textTransform: "none" }}>field required · filling optional</span>
      </div>
      <div style={{ display: "flex", flexWrap: "wrap", gap: 6 }}>
        {chosenPlaces.map((place) => (
          <span key={place.id} style={{ display: "inline-flex", alignItems: "center", gap: 4, padding: "3px 8px", borderRadius: 999, background: COLOURS.grey100, fontSize: 12 }}>
            {place.label}
            <button type="button" aria-label={`Remove ${place.label}`} onClick={() => props.onChosenPlaces(chosenPlaces.filter((p) => p.id !== place.id))} style={{ border: 0, background: "transparent", cursor: "pointer", padding: 0, display: "inline-flex" }}>
              <X size={12} />
            </button>
          </span>
        ))}
        <button type="button" onClick={() => setPlacesOpen((o) => !o)} style={{ display: "inline-flex", alignItems: "center", gap: 4, border: `1px dashed ${COLOURS.grey300}`, background: COLOURS.surface, borderRadius: 999, padding: "3px 8px", fontSize: 12, cursor: "pointer" }}>
          <Plus size={12} /> Add storage place
        </button>
      </div>
      {placesOpen && (
        <ul role="listbox" aria-label="Storage places" style={{ listStyle: "none", padding: 4, margin: "6px 0", border: `1px solid ${COLOURS.border}`, borderRadius: 8, background: COLOURS.surface }}>
          {left.length === 0 ? (
            <li style={{ padding: 6, fontSize: 12, color: COLOURS.faint }}>All places added</li>
          ) : (
            left.map((place) => (
              <li key={place.id}>
                <button
                  type="button"
                  role="option"
                  aria-selected={false}
                  onClick={() => {
                    props.onChosenPlaces([...chosenPlaces, place]);
                    setPlacesOpen(false);
                  }}
                  style={{ width: "100%", textAlign: "start", border: 0, background: "transparent", padding: 6, cursor: "pointer", fontSize: 12 }}
                >
                  {place.label} <span style={{ color: COLOURS.faint }}>{place.location_detail}</span>
                </button>
              </li>
            ))
          )}
        </ul>
      )}

      {optionalFields.length > 0 && (
        <>
          <div style={{ ...section, display: "flex", justifyContent: "space-between" }}>
            Optional <Link to="/dms/fields">Manage →</Link>
          </div>
          {optionalFields.map(customField)}
        </>
      )}

      <div style={section}>System info</div>
      {props.systemInfo}
    </div>
  );
}

function CustomInput({ field, value, onChange }: { field: CustomField; value: string; onChange: (value: string) => void }) {
  const common = { "aria-label": field.name, style: input, placeholder: "—" };
  if (isAmountField(field)) return <AmountInput label={field.name} value={value} onChange={onChange} />;
  switch (field.type) {
    case "boolean":
      return (
        <span style={{ display: "inline-flex", alignItems: "center", gap: 6, fontSize: 13 }}>
          <input type="checkbox" aria-label={field.name} checked={value === "true"} onChange={(e) => onChange(e.target.checked ? "true" : "false")} /> Yes
        </span>
      );
    case "select":
      return (
        <select {...common} value={value} onChange={(e) => onChange(e.target.value)}>
          <option value="">— select —</option>
          {(field.options ?? []).map((option) => (
            <option key={option}>{option}</option>
          ))}
        </select>
      );
    case "textarea":
      return <textarea {...common} rows={2} value={value} onChange={(e) => onChange(e.target.value)} />;
    case "number":
    case "date":
      return <input {...common} type={field.type} value={value} onChange={(e) => onChange(e.target.value)} />;
    default:
      return <input {...common} value={value} onChange={(e) => onChange(e.target.value)} />;
  }
}

/** The amount as typed, in any of the money reader's forms; once left, a text it cannot read is refused on the field. */
function AmountInput({ label: name, value, onChange }: { label: string; value: string; onChange: (value: string) => void }) {
  const [editing, setEditing] = useState(false);
  const refused = !editing && storedAmount(value) === null;
  return (
    <>
      <input
        aria-label={name}
        aria-invalid={refused || undefined}
        inputMode="decimal"
        placeholder="—"
        style={refused ? { ...input, borderColor: COLOURS.danger } : input}
        value={value}
        onFocus={() => setEditing(true)}
        onBlur={() => setEditing(false)}
        onChange={(e) => onChange(e.target.value)}
      />
      {refused && <FieldRefusal reason="unreadableAmount" />}
    </>
  );
}
