import { difference, g50Totals } from "../files/reportSums";
import { formatStatementAmount, toCentimes } from "../format/amounts";
import type { G50Row } from "./statementTypes";
import { COLOURS } from "../../../../kit/tokens";

const balanceColour = (d: number, c: number) => {
  const diff = toCentimes(d) - toCentimes(c);
  return diff > 0 ? COLOURS.success : diff < 0 ? COLOURS.danger : COLOURS.faint;
};

export function G50View({ data }: { data?: G50Row[] }) {
  if (!data || data.length === 0) {
    return (
      <div className="stm-empty">
        <p>Aucune donnée pour ce mois</p>
        <p>Vérifiez que des écritures existent pour le mois sélectionné</p>
      </div>
    );
  }
  const t = g50Totals(data);
  // In a box of its own: the table fills the box's width, so it is not drawn past the viewer's edge.
  return (
    <div className="stm-scroll">
      <table className="stm-table" aria-label="G50">
        <thead>
          <tr>
            <th>Classe</th>
            <th>Libellé</th>
            <th className="num">Total Débit</th>
            <th className="num">Total Crédit</th>
            <th className="num">Solde</th>
          </tr>
        </thead>
        <tbody>
          {data.map((r) => (
            <tr key={r.cls}>
              <td>
                <span className="stm-chip">{r.cls}</span>
              </td>
              <td>{r.label}</td>
              <td className="num">{formatStatementAmount(r.debit)}</td>
              <td className="num">{formatStatementAmount(r.credit)}</td>
              <td className="num" style={{ color: balanceColour(r.debit, r.credit) }}>
                {formatStatementAmount(Math.abs(difference(r.debit, r.credit)))}
              </td>
            </tr>
          ))}
          <tr className="stm-total">
            <td colSpan={2}>Totaux</td>
            <td className="num">{formatStatementAmount(t.debit)}</td>
            <td className="num">{formatStatementAmount(t.credit)}</td>
            <td className="num" style={{ color: toCentimes(t.balance) >= 0 ? COLOURS.success : COLOURS.danger }}>
              {formatStatementAmount(Math.abs(t.balance))}
            </td>
          </tr>
        </tbody>
      </table>
    </div>
  );
}
