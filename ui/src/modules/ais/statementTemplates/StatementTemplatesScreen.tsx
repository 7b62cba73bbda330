// The company's statement layouts: built-ins to clone, the company's own list and the editor.
import { Copy, Lock, Pencil, Plus, Trash2 } from "lucide-react";
import { useEffect, useState } from "react";
import { currentCompanyIdAtom } from "../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import { Button } from "../../../kit/Button";
import { WriteStatus } from "../../../kit/WriteStatus";
import { useWrite } from "../../../shell/api";
import { loadView } from "../../../kit/loadable";
import { LoadViewFailure } from "../../../kit/LoadFailed";
import "../statements/statements.css";
import { BUILTIN_STATEMENT_TEMPLATES } from "./builtinTemplates";
import { StatementTemplateEditor } from "./StatementTemplateEditor";
import {
  createStatementTemplateAtom,
  currentStatementTemplateAtom,
  deleteStatementTemplateAtom,
  loadStatementTemplateAtom,
  loadStatementTemplatesAtom,
  replaceStatementTemplateRowsAtom,
  statementTemplatesAtom,
  statementTemplatesErrorAtom,
  statementTemplatesLoadingAtom,
  updateStatementTemplateAtom,
} from "./statementTemplates.store";
import { localId, newTemplateForm, reportTypeInfo, rowsToSections, sectionsToRows } from "./templateRules";
import type { StatementTemplate, StatementTemplateForm } from "./templateTypes";
import "../../../kit/motion.css";

type Mode = { kind: "list" } | { kind: "add"; form: StatementTemplateForm } | { kind: "edit"; id: string };

function TypeBadge({ type }: { type: string }) {
  const info = reportTypeInfo(type);
  return <span className="stm-chip" style={{ color: info.color }}>{info.name}</span>;
}

export function StatementTemplatesScreen() {
  const companyId = useAtomValue(currentCompanyIdAtom);
  const templates = useAtomValue(statementTemplatesAtom);
  const loading = useAtomValue(statementTemplatesLoadingAtom);
  const loadState = loadView({ loading, error: useAtomValue(statementTemplatesErrorAtom), shown: templates.length > 0 });
  const current = useAtomValue(currentStatementTemplateAtom);
  const load = useSetAtom(loadStatementTemplatesAtom);
  const loadOne = useSetAtom(loadStatementTemplateAtom);
  const create = useSetAtom(createStatementTemplateAtom);
  const update = useSetAtom(updateStatementTemplateAtom);
  const replaceRows = useSetAtom(replaceStatementTemplateRowsAtom);
  const remove = useSetAtom(deleteStatementTemplateAtom);
  const [mode, setMode] = useState<Mode>({ kind: "list" });
  const [deleting, setDeleting] = useState<StatementTemplate | null>(null);
  const write = useWrite();
  const removal = useWrite("write.deleting");

  useEffect(() => {
    if (companyId) void load({ companyId });
  }, [companyId, load]);

  const save = async (form: StatementTemplateForm) => {
    if (!companyId) return;
    const rows = sectionsToRows(form.sections, reportTypeInfo(form.report_type).color);
    const saved = await write.run(async () => {
      if (mode.kind === "edit" && form.id) {
        await update({ companyId, id: form.id, payload: { name: form.name, report_type: form.report_type } });
        await replaceRows({ companyId, id: form.id, rows });
      } else {
        await create({ companyId, payload: { name: form.name, report_type: form.report_type, rows } });
      }
    });
    // A failure keeps the editor as typed and says why.
    if (!saved.ok) return;
    await load({ companyId });
    setMode({ kind: "list" });
  };

  const editForm: StatementTemplateForm | null =
    mode.kind === "edit" && current?.id === mode.id
      ? { id: current.id, name: current.name, description: "", report_type: current.report_type, sections: rowsToSections(current.rows) }
      : null;

  return (
    <div className="stm-page">
      <header className="stm-head">
        <div>
          <h1>Modèles de rapports</h1>
          <div className="stm-sub">
            {mode.kind === "list" ? "Bilan · Compte de résultat · G50" : mode.kind === "add" ? "Nouveau modèle" : "Édition du modèle"}
          </div>
        </div>
        {mode.kind === "list" ? (
          <Button onClick={() => setMode({ kind: "add", form: newTemplateForm() })}>
            <Plus size={14} /> Nouveau modèle
          </Button>
        ) : (
          <Button variant="secondary" onClick={() => setMode({ kind: "list" })}>
            ← Retour à la liste
          </Button>
        )}
      </header>
      {mode.kind === "list" ? <WriteStatus status={removal.status} text={removal.text} showDone={false} /> : <WriteStatus status={write.status} text={write.text} showDone={false} />}
      {mode.kind === "add" && <StatementTemplateEditor initial={mode.form} onSave={save} onCancel={() => setMode({ kind: "list" })} />}
      {mode.kind === "edit" &&
        (editForm ? (
          <StatementTemplateEditor key={editForm.id} initial={editForm} onSave={save} onCancel={() => setMode({ kind: "list" })} />
        ) : (
          <p className="stm-muted">Chargement…</p>
        ))}
      {mode.kind === "list" && (
        <>
          <p className="stm-caption">Modèles système — lecture seule</p>
          <table className="stm-table">
            <thead>
              <tr>
                <th>Modèle</th>
                <th>Type</th>
                <th>Structure</th>
                <th>Actions</th>
              </tr>
            </thead>
            <tbody>
              {BUILTIN_STATEMENT_TEMPLATES.map((b) => (
                <tr key={b.key}>
                  <td>
                    <strong>{b.name}</strong> <Lock size={11} aria-label="lecture seule" />
                    <div className="stm-muted">{b.description}</div>
                  </td>
                  <td>
                    <TypeBadge type={b.report_type} />
                  </td>
                  <td>
                    {b.sections.length} sect. · {b.sections.reduce((n, s) => n + s.rows.length, 0)} lignes
                  </td>
                  <td>
                    <button
                      type="button"
                      className="stm-toggle"
                      title="Cloner ce modèle"
                      onClick={() =>
                        setMode({
                          kind: "add",
                          form: {
                            name: `${b.name} (copie)`,
                            description: b.description,
                            report_type: b.report_type,
                            sections: b.sections.map((s) => ({ ...s, id: localId(), rows: s.rows.map((r) => ({ ...r, id: localId() })) })),
                          },
                        })
                      }
                    >
                      <Copy size={12} /> Cloner
                    </button>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
          <p className="stm-caption">Mes modèles · {templates.length}</p>
          <LoadViewFailure view={loadState} onRetry={() => companyId && void load({ companyId })} />
          {loadState.status === "failed" ? null : loading ? (
            <p className="stm-muted">Chargement…</p>
          ) : templates.length === 0 ? (
            <div className="stm-empty">
              <p>
                <strong>Aucun modèle personnalisé</strong>
              </p>
              <p>Créez-en un ou clonez un modèle système ci-dessus</p>
              <Button onClick={() => setMode({ kind: "add", form: newTemplateForm() })}>
                <Plus size={14} /> Nouveau modèle
              </Button>
            </div>
          ) : (
            <table className="stm-table" aria-label="Mes modèles">
              <tbody>
                {templates.map((t) => (
                  <tr key={t.id}>
                    <td>{t.name}</td>
                    <td>
                      <TypeBadge type={t.report_type} />
                    </td>
                    <td>{t.rows?.length ?? 0} lignes</td>
                    <td>
                      <button
                        type="button"
                        title="Modifier"
                        onClick={() => {
                          setMode({ kind: "edit", id: t.id });
                          if (companyId) void loadOne({ companyId, id: t.id });
                        }}
                      >
                        <Pencil size={12} />
                      </button>
                      <button
                        type="button"
                        title="Dupliquer"
                        onClick={() =>
                          setMode({ kind: "add", form: { name: `${t.name} (copie)`, description: "", report_type: t.report_type, sections: rowsToSections(t.rows) } })
                        }
                      >
                        <Copy size={12} />
                      </button>
                      <button type="button" title="Supprimer" onClick={() => setDeleting(t)}>
                        <Trash2 size={12} />
                      </button>
                    </td>
                  </tr>
                ))}
              </tbody>
            </table>
          )}
        </>
      )}
      {deleting && (
        <div className="stm-backdrop" onClick={() => setDeleting(null)}>
          <div role="dialog" aria-modal="true" aria-label="Supprimer ce modèle ?" className="stm-dialog" onClick={(e) => e.stopPropagation()}>
            <h2>Supprimer ce modèle ?</h2>
            <p>« {deleting.name} » sera définitivement supprimé.</p>
            <div className="stm-tools">
              <Button variant="secondary" onClick={() => setDeleting(null)}>
                Annuler
              </Button>
              <Button
                variant="danger"
                onClick={() => {
                  setDeleting(null);
                  if (companyId) void removal.run(() => remove({ companyId, id: deleting.id }));
                }}
              >
                Supprimer
              </Button>
            </div>
          </div>
        </div>
      )}
    </div>
  );
}
