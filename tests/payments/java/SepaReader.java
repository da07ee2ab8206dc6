// Reads a pain.001 or pain.008 file with the SEPA parsers of hbci4j and prints every payment as
// sorted "key=value" lines, a blank line after each, so a test can compare what a banking
// library understood with what the file was meant to say.
import java.io.FileInputStream;
import java.io.InputStream;
import java.util.ArrayList;
import java.util.List;
import java.util.Properties;
import java.util.TreeSet;

import org.kapott.hbci.GV.parsers.ISEPAParser;
import org.kapott.hbci.sepa.SepaVersion;

public class SepaReader {
    public static void main(String[] args) throws Exception {
        SepaVersion version = SepaVersion.byURN(args[1]);
        // The factory needs a running HBCI kernel; the parser class alone does not.
        @SuppressWarnings("unchecked")
        ISEPAParser<List<Properties>> parser =
            (ISEPAParser<List<Properties>>) Class.forName(version.getParserClass()).getDeclaredConstructor().newInstance();
        List<Properties> payments = new ArrayList<>();
        try (InputStream in = new FileInputStream(args[0])) {
            parser.parse(in, payments);
        }
        StringBuilder out = new StringBuilder();
        for (Properties p : payments) {
            for (String key : new TreeSet<>(p.stringPropertyNames()))
                out.append(key).append('=').append(p.getProperty(key)).append('\n');
            out.append('\n');
        }
        System.out.print(out);
    }
}
