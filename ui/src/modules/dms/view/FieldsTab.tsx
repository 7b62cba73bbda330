import { Box, Cloud, HardDrive, Plus, X } from "lucide-react";
import { useState, type CSSProperties, type ReactNode } from "react";
import { useNavigate } from "react-router-dom";
import { mimeLabel } from "../lib/mimeLabel";
import { formatUploadDate, makeMainTag, placeKindStyles, removeMainTag } from "../lib/viewRules";
import type { ArchivePlace, CustomField, DmsClient, DmsDocument, DmsUser } from "../state/types";
import { Avatar, TagInput } from "../components/kit";
import { Ltr } from "../../../kit/Isolate";
import { isAmountField, storedAmount } from "../lib/amountField";
import { tagEdit, type DocumentChanges } from "../lib/documentChanges";
import { FieldRefusal, type FieldRefusalReason } from "../components/FieldRefusal";
import { NotSaved } from "./NotSaved";
import { COLOURS } from "../../../kit/tokens";

interface Props {
  doc: DmsDocument;
  latest: () => DmsDocument;
  /** This view's changes the server has not stored, after a write that did not end stored. */
  unsaved: DocumentChanges | null;
  clients: readonly DmsClient[];
  /** Why no correspondent is offered, shown under the empty menu. */
  clientsNote: string | null;
  tagNames: readonly string[];
  places: readonly ArchivePlace[];
  users: readonly DmsUser[];
  fields: readonly CustomField[];
  edit: (change: DocumentChanges) => void;
  reloadPlaces: () => void;
}

const KIND_ICONS = { physical: Box, digital: HardDrive, cloud: Cloud } as const;
const section: CSSProperties = { padding: "12px 0", borderBottom: `1px solid ${COLOURS.grey100}` };
const heading: CSSProperties = { fontSize: 11, fontWeight: 700, textTransform: "uppercase", color: COLOURS.muted, margin: "0 0 8px", display: "flex", alignItems: "center", gap: 6 };
const input: CSSProperties = { width: "100%", padding: "6px 8px", border: `1px solid ${COLOURS.border}`, borderRadius: 8, fontSize: 13, boxSizing: "border-box" };

function Row({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div style={{ display: "flex", alignItems: "center", gap: 8, fontSize: 12.5, padding: "3px 0" }}>
      <span style={{ width: 110, color: COLOURS.faint }}>{label}</span>
      <span style={{ display: "flex", alignItems: "center", gap: 6 }}>{children}</span>
    </div>
  );
}

/** The value of a custom field as the input shows it. */
const extraValue = (doc: DmsDocument, key: string) => doc.meta.extras?.[key];

export function FieldsTab({ doc, latest, unsaved, clients, clientsNote, tagNames, places, users, fields, edit, reloadPlaces }: Props) {
  const navigate = useNavigate();
  const [picking, setPicking] = useState(false);
  const uploader = users.find((u) => u.id === doc.uploadedBy);
  // The server files a document in one place: a place is picked when none is assigned.
  const assigned = places.filter((place) => place.id === doc.storagePlaceId);
  const fileIn = (storagePlaceId: string | null) => edit({ storagePlaceId });

  const setTags = (tags: string[]) => edit(tagEdit(latest().tags, tags));
  const setMain = (tag: string) => {
    const current = latest();
    const next = tag ? makeMainTag(current, tag) : removeMainTag(current);
    edit({ type: next.type, ...tagEdit(current.tags, next.tags) });
  };
  // A custom field is changed once the full record's fields are read, never over the list form.
  const setField = (key: string, value: unknown) => {
    if (!latest().permissions) return;
    edit({ fields: { [key]: value } });
  };
  const unsavedTags = unsaved !== null && (unsaved.tagsAdded !== undefined || unsaved.tagsRemoved !== undefined || unsaved.type !== undefined);

  return (
    <div style={{ padding: "0 18px" }}>
      <div style={section}>
        <h3 style={heading}>System info</h3>
        <Row label="Uploaded by">
          {uploader ? (
            <>
              <Avatar name={uploader.name} size={20} />
              {uploader.name} <span style={{ color: COLOURS.faint }}>{uploader.email}</span>
            </>
          ) : (
            "—"
          )}
        </Row>
        <Row label="Upload date">
          <Ltr>{formatUploadDate(doc.uploadedAt)}</Ltr>
        </Row>
        <Row label="File type">{mimeLabel(doc.mimeType, doc.title)}</Row>
        <Row label="Company">—</Row>
      </div>
      <div style={section}>
        <h3 style={heading}>
          Correspondent {unsaved?.client !== undefined && <NotSaved />}
        </h3>
        {clients.length > 0 ? (
          <select aria-label="Correspondent" value={doc.client} onChange={(e) => edit({ client: e.target.value })} style={input}>
            <option value="">—</option>
            {clients.map((client) => (
              <option key={client.id} value={client.id}>{`${client.name} — ${client.city}`}</option>
            ))}
          </select>
        ) : (
          <select aria-label="Correspondent" disabled value="" style={input}>
            <option value="">—</option>
          </select>
        )}
        {clientsNote && (
          <p role="note" style={{ margin: "4px 0 0", fontSize: 11.5, color: COLOURS.muted }}>
            {clientsNote}
          </p>
        )}
      </div>
      <div style={section}>
        <h3 style={heading}>
          Tags <span style={{ fontWeight: 400, textTransform: "none" }}>(★ = main tag · click ★ on any tag to make it main)</span>
          {unsavedTags && <NotSaved />}
        </h3>
        <TagInput tags={doc.tags} onChange={setTags} suggestions={tagNames} mainTag={doc.type} onMainTagChange={setMain} />
      </div>
      <div style={section}>
        <h3 style={heading}>
          Storage places
          {unsaved?.storagePlaceId !== undefined && <NotSaved />}
          {!doc.storagePlaceId && (
            <button
              type="button"
              onClick={() => {
                reloadPlaces();
                setPicking((open) => !open);
              }}
              style={{ marginLeft: "auto", display: "inline-flex", gap: 4, alignItems: "center", border: `1px solid ${COLOURS.border}`, borderRadius: 7, background: COLOURS.surface, fontSize: 11.5, padding: "3px 8px", cursor: "pointer" }}
            >
              <Plus size={12} /> Add
            </button>
          )}
        </h3>
        {picking && !doc.storagePlaceId && places.length > 0 && (
          <div style={{ border: `1px solid ${COLOURS.border}`, borderRadius: 10, padding: 6, marginBottom: 8 }}>
            {places.map((place) => (
              <PlaceChip
                key={place.id}
                place={place}
                onClick={() => {
                  fileIn(place.id);
                  setPicking(false);
                }}
              />
            ))}
          </div>
        )}
        {assigned.length === 0 ? (
          <p style={{ margin: 0, fontSize: 12, color: COLOURS.faint }}>No storage places assigned</p>
        ) : (
          assigned.map((place) => <PlaceChip key={place.id} place={place} onRemove={() => fileIn(null)} />)
        )}
      </div>
      {fields.length > 0 && (
        <div style={section}>
          <h3 style={heading}>
            Custom fields
            <button type="button" onClick={() => navigate("/dms/fields")} style={{ marginLeft: "auto", border: 0, background: "transparent", fontSize: 11.5, color: COLOURS.blue600, cursor: "pointer" }}>
              Manage →
            </button>
          </h3>
          {fields.map((field) => (
            <CustomFieldInput key={field.id} field={field} value={extraValue(doc, field.key)} unsaved={unsaved?.fields !== undefined && field.key in unsaved.fields} disabled={!doc.permissions} onChange={(value) => setField(field.key, value)} />
          ))}
        </div>
      )}
    </div>
  );
}

function PlaceChip({ place, onClick, onRemove }: { place: ArchivePlace; onClick?: () => void; onRemove?: () => void }) {
  const style = placeKindStyles[place.type] ?? placeKindStyles.physical!;
  const Icon = KIND_ICONS[place.type as keyof typeof KIND_ICONS] ?? Box;
  return (
    <div onClick={onClick} style={{ display: "flex", alignItems: "center", gap: 8, padding: "6px 8px", margin: "4px 0", borderRadius: 8, border: `1px solid ${style.border}`, background: style.bg, cursor: onClick ? "pointer" : "default" }}>
      <Icon size={14} color={style.color} />
      <span style={{ fontSize: 12.5, fontWeight: 600 }}>{place.label}</span>
      <span style={{ fontSize: 11.5, color: COLOURS.muted }}>{place.location_detail}</span>
      {onRemove && (
        <button type="button" aria-label={`Remove ${place.label}`} onClick={onRemove} style={{ marginLeft: "auto", border: 0, background: "transparent", cursor: "pointer" }}>
          <X size={12} />
        </button>
      )}
    </div>
  );
}

function CustomFieldInput({ field, value, unsaved, disabled, onChange }: { field: CustomField; value: unknown; unsaved: boolean; disabled: boolean; onChange: (value: unknown) => void }) {
  const label = (
    <span style={{ display: "flex", gap: 6, alignItems: "baseline", fontSize: 12, color: COLOURS.grey700 }}>
      <span>
        {field.name}
        {field.required && <span style={{ color: COLOURS.danger }}> *</span>}
      </span>
      {unsaved && <NotSaved />}
    </span>
  );
  const text = value === null || value === undefined ? "" : String(value);
  let control: ReactNode;
  if (field.type === "boolean") {
    control = (
      <label style={{ display: "flex", gap: 6, fontSize: 12.5 }}>
        <input type="checkbox" aria-label={field.name} disabled={disabled} checked={value === true || value === "true"} onChange={(e) => onChange(e.target.checked)} /> Yes
      </label>
    );
  } else if (field.type === "select") {
    control = (
      <select aria-label={field.name} disabled={disabled} value={text} onChange={(e) => (field.required && e.target.value === "" ? undefined : onChange(e.target.value))} style={input}>
        <option value="">— select —</option>
        {(field.options ?? []).map((option) => (
          <option key={option} value={option}>
            {option}
          </option>
        ))}
      </select>
    );
  } else if (isAmountField(field)) {
    control = <BlurInput label={field.name} inputMode="decimal" disabled={disabled} required={field.required} value={text} read={storedAmount} onCommit={onChange} />;
  } else if (field.type === "textarea") {
    control = <BlurInput multiline label={field.name} disabled={disabled} required={field.required} value={text} onCommit={onChange} />;
  } else {
    control = <BlurInput label={field.name} type={field.type === "number" || field.type === "date" ? field.type : "text"} disabled={disabled} required={field.required} value={text} onCommit={onChange} />;
  }
  // A stored blank is asked for where the text inputs do not already say so.
  const askedHere = field.required && text.trim() === "" && (field.type === "select" || field.type === "boolean");
  return (
    <label style={{ display: "block", margin: "6px 0" }}>
      {label}
      {control}
      {askedHere && <FieldRefusal reason="required" />}
    </label>
  );
}

/**
 * A text input that sends its value when it loses the focus, not on every key. With `read` (the
 * amount's reader), the typed text is sent as `read` stores it; a text it cannot read stays typed
 * and is refused on the field. A required field is never sent blank: it is asked for on the field.
 */
function BlurInput(props: { label: string; value: string; type?: string; inputMode?: "decimal"; multiline?: boolean; disabled: boolean; required: boolean; read?: (typed: string) => string | null; onCommit: (value: string) => void }) {
  const { label, value, type = "text", inputMode, multiline, disabled, required, read = (typed: string) => typed, onCommit } = props;
  const [typed, setTyped] = useState<string | null>(null);
  const [refusedAs, setRefusedAs] = useState<FieldRefusalReason | null>(null);
  const commit = () => {
    if (typed === null) return;
    const blank = required && typed.trim() === "";
    const stored = blank ? null : read(typed);
    setRefusedAs(blank ? "required" : stored === null ? "unreadableAmount" : null);
    if (stored === null) return;
    if (stored !== value) onCommit(stored);
    setTyped(null);
  };
  const change = (text: string) => {
    setTyped(text);
    setRefusedAs(null);
  };
  const refused = refusedAs ?? (required && typed === null && value.trim() === "" ? "required" : null);
  const common = { "aria-label": label, "aria-invalid": refused !== null || undefined, disabled, placeholder: "—", value: typed ?? value, onBlur: commit, style: { ...input, ...(refused !== null ? { borderColor: COLOURS.danger } : {}) } };
  return (
    <>
      {multiline ? <textarea rows={2} {...common} onChange={(e) => change(e.target.value)} /> : <input type={type} inputMode={inputMode} {...common} onChange={(e) => change(e.target.value)} />}
      {refused !== null && <FieldRefusal reason={refused} />}
    </>
  );
}
