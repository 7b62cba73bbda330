import { useEffect, useRef, useState } from "react";
import { Building2, Check, ChevronDown } from "lucide-react";
import type { Company } from "../bridge";
import { loginTexts } from "./loginTexts";
import { grey, textFont } from "./theme";
import { COLOURS } from "../kit/tokens";

interface Props {
  companies: readonly Company[];
  chosenId: string;
  onChoose: (id: string) => void;
}

export function CompanyDropdown({ companies, chosenId, onChoose }: Props) {
  const [open, setOpen] = useState(false);
  const [hovered, setHovered] = useState<string | null>(null);
  const root = useRef<HTMLDivElement>(null);
  const chosen = companies.find((c) => c.id === chosenId);

  useEffect(() => {
    if (!open) return;
    const closeOutside = (event: MouseEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", closeOutside);
    return () => document.removeEventListener("mousedown", closeOutside);
  }, [open]);

  return (
    <div ref={root} style={{ position: "relative" }}>
      <button
        type="button"
        aria-haspopup="listbox"
        aria-expanded={open}
        onClick={() => setOpen((v) => !v)}
        style={{
          width: "100%",
          height: 38,
          borderRadius: 10,
          border: `1px solid ${grey[200]}`,
          background: COLOURS.surface,
          display: "flex",
          alignItems: "center",
          gap: 8,
          padding: "0 12px",
          fontFamily: textFont,
          fontSize: 13,
          fontWeight: 500,
          color: chosen ? grey[900] : grey[400],
          cursor: "pointer",
        }}
      >
        <Building2 size={14} color={grey[400]} aria-hidden />
        <span style={{ flex: 1, textAlign: "start", overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap" }}>
          {chosen ? chosen.name : loginTexts.t("login.company.choose")}
        </span>
        <ChevronDown size={14} aria-hidden />
      </button>
      {open && (
        <ul
          role="listbox"
          style={{
            position: "absolute",
            zIndex: 10,
            top: 42,
            left: 0,
            right: 0,
            maxHeight: 96,
            overflowY: "auto",
            margin: 0,
            padding: 0,
            listStyle: "none",
            background: COLOURS.surface,
            border: `1px solid ${grey[200]}`,
            borderRadius: 10,
            boxShadow: "0 8px 24px rgba(0,0,0,0.12)",
          }}
        >
          {companies.map((company) => {
            const selected = company.id === chosenId;
            const lit = selected || hovered === company.id;
            return (
              <li
                key={company.id}
                role="option"
                aria-selected={selected}
                onMouseEnter={() => setHovered(company.id)}
                onMouseLeave={() => setHovered(null)}
                onClick={() => {
                  onChoose(company.id);
                  setOpen(false);
                }}
                style={{
                  height: 32,
                  display: "flex",
                  alignItems: "center",
                  gap: 8,
                  padding: "0 12px",
                  fontSize: 13,
                  cursor: "pointer",
                  background: lit ? grey[900] : "transparent",
                  color: lit ? COLOURS.surface : grey[700],
                  fontWeight: selected ? 600 : 400,
                }}
              >
                <span style={{ flex: 1, overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap" }}>
                  {company.name}
                </span>
                {selected && <Check size={14} aria-hidden />}
              </li>
            );
          })}
        </ul>
      )}
    </div>
  );
}
