// The building blocks every settings page is drawn with.
import { useEffect, useRef, useState, type ReactNode } from "react";
import { Check, Pencil, X } from "lucide-react";
import { fillPercent } from "./storageFigures";
import { ink, tints } from "./palette";
import type { Tint } from "./sampleData";
import { COLOURS } from "../kit/tokens";

export function PageHeader({ title, desc, actions }: { title: string; desc?: string; actions?: ReactNode }) {
  return (
    <header style={{ display: "flex", alignItems: "flex-start", gap: 16, marginBottom: 20 }}>
      <div style={{ flex: 1 }}>
        <h1 style={{ margin: 0, fontSize: 18, fontWeight: 700, color: ink[900] }}>{title}</h1>
        {desc && <p style={{ margin: "4px 0 0", fontSize: 13, color: ink[500] }}>{desc}</p>}
      </div>
      {actions && <div style={{ display: "flex", gap: 8 }}>{actions}</div>}
    </header>
  );
}

export function Section(props: { title?: string; desc?: string; actions?: ReactNode; children: ReactNode }) {
  return (
    <section
      aria-label={props.title}
      style={{ background: COLOURS.surface, border: `1px solid ${ink[200]}`, borderRadius: 12, marginBottom: 16 }}
    >
      {(props.title || props.actions) && (
        <div style={{ display: "flex", alignItems: "center", padding: "14px 16px 0", gap: 12 }}>
          <div style={{ flex: 1 }}>
            {props.title && <h2 style={{ margin: 0, fontSize: 14, fontWeight: 600, color: ink[900] }}>{props.title}</h2>}
            {props.desc && <p style={{ margin: "2px 0 0", fontSize: 12, color: ink[500] }}>{props.desc}</p>}
          </div>
          {props.actions}
        </div>
      )}
      <div style={{ padding: "8px 16px 12px" }}>{props.children}</div>
    </section>
  );
}

export function SettingRow({ label, desc, children }: { label: ReactNode; desc?: ReactNode; children?: ReactNode }) {
  return (
    <div
      style={{
        display: "flex",
        alignItems: "center",
        gap: 16,
        padding: "10px 0",
        borderBottom: `1px solid ${ink[100]}`,
      }}
    >
      <div style={{ flex: 1, minWidth: 0 }}>
        <div style={{ fontSize: 13, fontWeight: 500, color: ink[900] }}>{label}</div>
        {desc && <div style={{ fontSize: 12, color: ink[500], marginTop: 2 }}>{desc}</div>}
      </div>
      <div style={{ display: "flex", alignItems: "center", gap: 8 }}>{children}</div>
    </div>
  );
}

export function Toggle(props: { value: boolean; onChange: (next: boolean) => void; label?: string; disabled?: boolean }) {
  const { value, onChange, label, disabled } = props;
  return (
    <button
      type="button"
      role="switch"
      aria-checked={value}
      aria-label={label}
      disabled={disabled}
      onClick={() => onChange(!value)}
      style={{
        width: 36,
        height: 20,
        borderRadius: 10,
        border: "none",
        padding: 2,
        background: value ? ink[900] : ink[200],
        cursor: disabled ? "not-allowed" : "pointer",
        opacity: disabled ? 0.6 : 1,
        display: "flex",
        justifyContent: value ? "flex-end" : "flex-start",
      }}
    >
      <span style={{ width: 16, height: 16, borderRadius: "50%", background: COLOURS.surface, display: "block" }} />
    </button>
  );
}

export interface Option<T extends string> {
  value: T;
  label: string;
  icon?: ReactNode;
}

export function Select<T extends string>(props: {
  value: T;
  onChange: (next: T) => void;
  options: Option<T>[];
  label?: string;
}) {
  return (
    <select
      aria-label={props.label}
      value={props.value}
      onChange={(e) => props.onChange(e.target.value as T)}
      style={{
        height: 32,
        borderRadius: 8,
        border: `1px solid ${ink[200]}`,
        padding: "0 8px",
        fontSize: 13,
        background: COLOURS.surface,
        color: ink[900],
      }}
    >
      {props.options.map((o) => (
        <option key={o.value} value={o.value}>
          {o.label}
        </option>
      ))}
    </select>
  );
}

export function Segmented<T extends string>(props: {
  value: T;
  onChange: (next: T) => void;
  options: Option<T>[];
  label?: string;
}) {
  return (
    <div role="group" aria-label={props.label} style={{ display: "flex", gap: 2, padding: 2, background: ink[100], borderRadius: 8 }}>
      {props.options.map((o) => {
        const chosen = o.value === props.value;
        return (
          <button
            key={o.value}
            type="button"
            aria-pressed={chosen}
            onClick={() => props.onChange(o.value)}
            style={{
              display: "flex",
              alignItems: "center",
              gap: 6,
              height: 28,
              padding: "0 10px",
              borderRadius: 6,
              border: "none",
              fontSize: 12,
              fontWeight: chosen ? 600 : 500,
              cursor: "pointer",
              background: chosen ? COLOURS.surface : "transparent",
              color: chosen ? ink[900] : ink[500],
              boxShadow: chosen ? "0 1px 2px rgba(0,0,0,0.12)" : "none",
            }}
          >
            {o.icon}
            {o.label}
          </button>
        );
      })}
    </div>
  );
}

export function EditableField(props: {
  label: string;
  value: string;
  onSave: (draft: string) => void;
  placeholder?: string;
  type?: "text" | "tel";
}) {
  const [editing, setEditing] = useState(false);
  const [draft, setDraft] = useState(props.value);
  const input = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (editing) input.current?.focus();
  }, [editing]);

  return (
    <SettingRow label={props.label}>
      {editing ? (
        <>
          <input
            ref={input}
            aria-label={props.label}
            type={props.type ?? "text"}
            value={draft}
            placeholder={props.placeholder}
            onChange={(e) => setDraft(e.target.value)}
            style={{ height: 30, borderRadius: 8, border: `1px solid ${ink[200]}`, padding: "0 8px", fontSize: 13 }}
          />
          <IconButton
            label="Save"
            onClick={() => {
              props.onSave(draft);
              setEditing(false);
            }}
          >
            <Check size={14} />
          </IconButton>
          <IconButton
            label="Cancel"
            onClick={() => {
              setDraft(props.value);
              setEditing(false);
            }}
          >
            <X size={14} />
          </IconButton>
        </>
      ) : (
        <>
          <span style={{ fontSize: 13, color: props.value ? ink[900] : ink[400] }}>{props.value || "—"}</span>
          <Button
            onClick={() => {
              setDraft(props.value);
              setEditing(true);
            }}
          >
            <Pencil size={12} /> Edit
          </Button>
        </>
      )}
    </SettingRow>
  );
}

export function StatTile({ label, value, sub }: { label: string; value: ReactNode; sub?: string }) {
  return (
    <div style={{ flex: 1, border: `1px solid ${ink[200]}`, borderRadius: 10, padding: 12, background: COLOURS.surface }}>
      <div style={{ fontSize: 11, color: ink[500], textTransform: "uppercase", letterSpacing: "0.06em" }}>{label}</div>
      <div style={{ fontSize: 20, fontWeight: 700, color: ink[900], marginTop: 4 }}>{value}</div>
      {sub && <div style={{ fontSize: 11, color: ink[500], marginTop: 2 }}>{sub}</div>}
    </div>
  );
}

export function ProgressBar({ value, max, tint = "gray" }: { value: number; max: number; tint?: Tint }) {
  const percent = fillPercent(value, max);
  return (
    <div
      role="progressbar"
      aria-valuenow={value}
      aria-valuemin={0}
      aria-valuemax={max}
      style={{ height: 6, borderRadius: 3, background: ink[100], overflow: "hidden" }}
    >
      <div style={{ width: `${percent}%`, height: "100%", background: tints[tint].solid }} />
    </div>
  );
}

export function Badge({ tint = "gray", children }: { tint?: Tint; children: ReactNode }) {
  return (
    <span
      style={{
        display: "inline-flex",
        alignItems: "center",
        gap: 4,
        padding: "2px 8px",
        borderRadius: 999,
        fontSize: 11,
        fontWeight: 600,
        color: tints[tint].fg,
        background: tints[tint].bg,
      }}
    >
      {children}
    </span>
  );
}

export function Button(props: {
  children: ReactNode;
  onClick?: () => void;
  primary?: boolean;
  disabled?: boolean;
  title?: string;
}) {
  return (
    <button
      type="button"
      onClick={props.onClick}
      disabled={props.disabled}
      title={props.title}
      style={{
        display: "inline-flex",
        alignItems: "center",
        gap: 6,
        height: 30,
        padding: "0 10px",
        borderRadius: 8,
        fontSize: 12,
        fontWeight: 600,
        cursor: props.disabled ? "not-allowed" : "pointer",
        border: `1px solid ${props.primary ? ink[900] : ink[200]}`,
        background: props.primary ? ink[900] : COLOURS.surface,
        color: props.primary ? COLOURS.surface : ink[700],
        opacity: props.disabled ? 0.55 : 1,
      }}
    >
      {props.children}
    </button>
  );
}

function IconButton({ label, onClick, children }: { label: string; onClick: () => void; children: ReactNode }) {
  return (
    <button
      type="button"
      aria-label={label}
      onClick={onClick}
      style={{
        width: 28,
        height: 28,
        borderRadius: 8,
        border: `1px solid ${ink[200]}`,
        background: COLOURS.surface,
        display: "flex",
        alignItems: "center",
        justifyContent: "center",
        cursor: "pointer",
        padding: 0,
      }}
    >
      {children}
    </button>
  );
}

export function SearchInput(props: { value: string; onChange: (v: string) => void; placeholder: string }) {
  return (
    <input
      type="search"
      aria-label={props.placeholder}
      placeholder={props.placeholder}
      value={props.value}
      onChange={(e) => props.onChange(e.target.value)}
      style={{
        width: "100%",
        height: 32,
        borderRadius: 8,
        border: `1px solid ${ink[200]}`,
        padding: "0 10px",
        fontSize: 13,
        boxSizing: "border-box",
      }}
    />
  );
}
