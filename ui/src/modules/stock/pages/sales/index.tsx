import { sampleSales } from "../../data/sampleSales";
import { DocumentsScreen } from "../../screens/DocumentsScreen";
import { saleVariant } from "../../screens/documentVariants";

export default function SalesPage() {
  return <DocumentsScreen variant={saleVariant} samples={sampleSales} />;
}
