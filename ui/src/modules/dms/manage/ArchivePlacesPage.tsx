import { Box, Cloud, HardDrive, Plus, Trash2, X } from "lucide-react";
import { useEffect, useState } from "react";
import { useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import { createArchivePlaceAtom, deleteArchivePlaceAtom, loadArchivePlacesAtom } from "../state/actions";
import { libraryWrite, useLibraryWriting } from "../state/libraryWrite";
import { archivePlacesAtom } from "../state/dmsAtoms";
import { card, darkButton, fieldInput, lightButton, PageShell } from "./PageShell";
import { COLOURS } from "../../../kit/tokens";

const KINDS = [
  { kind: "physical", label: "Physique", border: COLOURS.amber300, bg: COLOURS.amber50, dot: COLOURS.amber500, color: COLOURS.amber800, Icon: Box, examples: ["ex: Armoire C", "ex: Tiroir 4 — Contrats 2025"] },
  { kind: "digital", label: "Numérique", border: COLOURS.blue300, bg: COLOURS.blue50, dot: COLOURS.blue500, color: COLOURS.blue800, Icon: HardDrive, examples: ["ex: NAS Bureau", "ex: /Archives/DMS/2025"] },
  { kind: "cloud", label: "Cloud", border: COLOURS.violet300, bg: COLOURS.violet50, dot: COLOURS.violet500, color: COLOURS.violet600, Icon: Cloud, examples: ["ex: Drive partagé", "ex: Dossier partagé: VESK"] },
] as const;

const logged = (error: unknown) => console.error("archivePlaces:", error);

export function ArchivePlacesPage() {
  const places = useAtomValue(archivePlacesAtom);
  const load = useSetAtom(loadArchivePlacesAtom);
  const create = useSetAtom(createArchivePlaceAtom);
  const remove = useSetAtom(deleteArchivePlaceAtom);
  const writing = useLibraryWriting();
  const [open, setOpen] = useState(false);
  const [kind, setKind] = useState<string | null>(null);
  const [step, setStep] = useState<1 | 2>(1);
  const [label, setLabel] = useState("");
  const [detail, setDetail] = useState("");

  useEffect(() => {
    load().catch(logged);
  }, [load]);

  const reset = () => {
    setOpen(false);
    setStep(1);
    setLabel("");
    setDetail("");
  };
  const save = async () => {
    if (!kind || !label.trim()) return;
    if ((await libraryWrite(() => create({ type: kind, label: label.trim(), location_detail: detail.trim() }), { reread: load })).ok) reset();
  };
  const chosen = KINDS.find((k) => k.kind === kind);

  return (
    <PageShell
      title="Emplacements d'archive"
      subtitle="DMS · Gestion des emplacements"
      action={
        <button type="button" onClick={() => setOpen(true)} style={darkButton()}>
          <Plus size={14} /> Ajouter
        </button>
      }
    >
      {open && (
        <div role="form" aria-label="Ajouter un emplacement" style={{ ...card, padding: 14, marginBottom: 14 }}>
          <div style={{ display: "flex", alignItems: "center", marginBottom: 8 }}>
            <strong style={{ fontSize: 13 }}>{step === 1 ? "Étape 1 — Choisir le type" : "Étape 2 — Renseigner les détails"}</strong>
            <button type="button" aria-label="Close" onClick={reset} style={{ marginLeft: "auto", border: 0, background: "transparent", cursor: "pointer" }}>
              <X size={14} />
            </button>
          </div>
          {step === 1 || !chosen ? (
            <div style={{ display: "grid", gridTemplateColumns: "repeat(3, 1fr)", gap: 8 }}>
              {KINDS.map(({ kind: id, label: name, Icon, bg, border, color }) => (
                <button key={id} type="button" aria-pressed={kind === id} onClick={() => (setKind(id), setStep(2))} style={{ padding: 12, borderRadius: 10, border: `1px solid ${kind === id ? border : COLOURS.border}`, background: kind === id ? bg : COLOURS.surface, color, cursor: "pointer", display: "flex", gap: 8, alignItems: "center" }}>
                  <Icon size={16} /> {name}
                </button>
              ))}
            </div>
          ) : (
            <div>
              <div style={{ display: "flex", gap: 8, alignItems: "center", marginBottom: 8 }}>
                <button type="button" onClick={() => setStep(1)} style={{ ...lightButton, height: 28, fontSize: 12 }}>
                  ← Changer
                </button>
                <span style={{ fontSize: 12, padding: "2px 8px", borderRadius: 999, background: chosen.bg, color: chosen.color }}>{chosen.label}</span>
              </div>
              <label style={{ display: "block", fontSize: 12 }}>
                Label *
                <input aria-label="Label *" value={label} placeholder={chosen.examples[0]} onChange={(e) => setLabel(e.target.value)} style={fieldInput} />
              </label>
              <label style={{ display: "block", fontSize: 12, marginTop: 8 }}>
                Détail (optionnel)
                <input aria-label="Détail (optionnel)" value={detail} placeholder={chosen.examples[1]} onChange={(e) => setDetail(e.target.value)} style={fieldInput} />
              </label>
              <div style={{ display: "flex", gap: 8, marginTop: 10 }}>
                <button type="button" disabled={!label.trim() || writing} onClick={() => void save()} style={darkButton(!label.trim() || writing)}>
                  Enregistrer
                </button>
                <button type="button" onClick={reset} style={lightButton}>
                  Annuler
                </button>
              </div>
            </div>
          )}
        </div>
      )}
      {places.length === 0 && !open ? (
        <div style={{ textAlign: "center", padding: 40 }}>
          <p style={{ fontWeight: 600, margin: 0 }}>Aucun emplacement configuré</p>
          <p style={{ fontSize: 13, color: COLOURS.muted }}>Ajoutez vos premiers emplacements d'archivage</p>
        </div>
      ) : (
        KINDS.map(({ kind: id, label: name, Icon, color, bg, border }) => {
          const list = places.filter((place) => place.type === id);
          return (
            <section key={id} aria-label={name} style={{ marginBottom: 16 }}>
              <h2 style={{ fontSize: 13, display: "flex", gap: 6, alignItems: "center", color }}>
                <Icon size={14} /> {name} <span style={{ color: COLOURS.faint }}>{list.length}</span>
              </h2>
              {list.length === 0 ? (
                <p style={{ fontSize: 12.5, color: COLOURS.faint }}>{`Aucun emplacement ${name.toLowerCase()}`}</p>
              ) : (
                <div style={{ display: "grid", gridTemplateColumns: "repeat(auto-fill, minmax(260px, 1fr))", gap: 8 }}>
                  {list.map((place) => (
                    <div key={place.id} data-testid="place-card" style={{ padding: 10, borderRadius: 10, border: `1px solid ${border}`, background: bg, display: "flex", alignItems: "center", gap: 8 }}>
                      <span style={{ flex: 1 }}>
                        <strong style={{ display: "block", fontSize: 13 }}>{place.label}</strong>
                        <span style={{ fontSize: 11.5, color: COLOURS.muted }}>{place.location_detail}</span>
                      </span>
                      <button
                        type="button"
                        aria-label={`Supprimer ${place.label}`}
                        onClick={() => {
                          if (window.confirm(`Supprimer "${place.label}" ?`)) void libraryWrite(() => remove(place.id), { label: "write.deleting", reread: load });
                        }}
                        style={{ border: 0, background: "transparent", cursor: "pointer", color: COLOURS.faint }}
                      >
                        <Trash2 size={13} />
                      </button>
                    </div>
                  ))}
                </div>
              )}
            </section>
          );
        })
      )}
    </PageShell>
  );
}
